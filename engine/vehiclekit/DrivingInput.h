#pragma once

namespace dw {

/// What the driver asks for in one moment, from whichever device.
struct DrivingInput {
    /// Accelerator, 0 to 1.
    float gas = 0.0f;
    /// Brake (and reverse at a standstill), 0 to 1.
    float brake = 0.0f;
    /// Steering asked by keys, buttons or tilt, -1 full left to 1 full right; ramps in.
    float steer = 0.0f;
    /// Steering of a gamepad stick past its dead zone, -1 to 1; taken as it stands.
    float steerStick = 0.0f;
    /// Handbrake held.
    bool handbrake = false;
    /// Boost held.
    bool boost = false;

    /// The keyboard and gamepad as the kit's settings allow them.
    static DrivingInput FromDevices();
    /// Steering asked by the device's turn of `rollDegrees` under the kit's tilt settings, -1 to 1.
    static float TiltSteer(float rollDegrees);
    /// A stick reading without its dead zone, rescaled so the edge of the zone reads 0 and the
    /// stop 1 (sign kept).
    static float StickPastDeadZone(float value, float deadZone);
    /// The stronger of each input of `a` and `b`.
    static DrivingInput Combine(const DrivingInput& a, const DrivingInput& b);
};

}  // namespace dw
