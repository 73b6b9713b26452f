#pragma once

namespace dw {

/// Steering feel: turns the driver's steering into a front-wheel angle. Keys, on-screen buttons
/// and tilt ask for a direction and the asked amount ramps in over a while (slower the faster the
/// vehicle goes) and back out quickly, so a tap nudges and a hold turns; a gamepad stick is taken
/// as it stands. The lock (the largest angle) shrinks with speed, so a held key at motorway speed
/// bends the line instead of throwing the vehicle into the wall. Plain state, stepped by the
/// controller once per physics step.
struct SteeringRamp {
    /// Lock at a standstill, degrees.
    float maxSteerAngle = 35.0f;
    /// Speed at which the lock has halved, km/h (lock = max / (1 + speed / lockHalfSpeed)).
    float lockHalfSpeed = 10.0f;
    /// The least lock at any speed, degrees.
    float minSteerAngle = 2.5f;
    /// Seconds a held key takes from straight ahead to full lock at a standstill.
    float rampInTime = 0.2f;
    /// Seconds a held key takes to full lock at rampSlowSpeed and above.
    float rampInTimeAtSpeed = 1.0f;
    /// Speed from which the ramp-in is slowest, km/h (blended linearly below it).
    float rampSlowSpeed = 60.0f;
    /// Seconds the ramped amount takes from full lock back to straight when let go.
    float rampOutTime = 0.15f;

    /// The ramped steering amount, -1 full left to 1 full right.
    float amount = 0.0f;

    /// The lock at `speedKmh`, degrees.
    float Lock(float speedKmh) const;
    /// Advances by `seconds`: `held` (-1..1, keys, buttons, tilt) ramps, `stick` (-1..1, a
    /// gamepad) adds as it is; returns the wheel angle in degrees, positive to the right.
    float Step(float held, float stick, float speedKmh, float seconds);
    /// Back to straight ahead.
    void Reset() { amount = 0.0f; }

    template <class V>
    void Reflect(V& v) {
        v("maxSteerAngle", maxSteerAngle);
        v("lockHalfSpeed", lockHalfSpeed);
        v("minSteerAngle", minSteerAngle);
        v("rampInTime", rampInTime);
        v("rampInTimeAtSpeed", rampInTimeAtSpeed);
        v("rampSlowSpeed", rampSlowSpeed);
        v("rampOutTime", rampOutTime);
    }
};

}  // namespace dw
