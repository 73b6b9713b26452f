#include "engine/vehiclekit/SteeringRamp.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// Seconds from straight to full lock at least, so a zero setting cannot divide by zero.
constexpr float kShortestRamp = 0.01f;

}  // namespace

float SteeringRamp::Lock(float speedKmh) const {
    const float speed = std::fabs(speedKmh);
    const float lock = lockHalfSpeed > 0.0f ? maxSteerAngle / (1.0f + speed / lockHalfSpeed) : maxSteerAngle;
    return std::max(std::min(minSteerAngle, maxSteerAngle), lock);
}

float SteeringRamp::Step(float held, float stick, float speedKmh, float seconds) {
    held = std::isfinite(held) ? std::clamp(held, -1.0f, 1.0f) : 0.0f;
    stick = std::isfinite(stick) ? std::clamp(stick, -1.0f, 1.0f) : 0.0f;
    const float share =
        rampSlowSpeed > 0.0f ? std::clamp(std::fabs(speedKmh) / rampSlowSpeed, 0.0f, 1.0f) : 1.0f;
    const float inTime = std::max(kShortestRamp, rampInTime + (rampInTimeAtSpeed - rampInTime) * share);
    const float outTime = std::max(kShortestRamp, rampOutTime);
    // Growing toward the held side ramps in; easing off or letting go returns at the quicker
    // ramp-out rate, and turning the other way first returns to straight ahead at that rate.
    float target = held;
    float time = outTime;
    if (held != 0.0f && amount != 0.0f && (held > 0.0f) != (amount > 0.0f))
        target = 0.0f;
    else if (std::fabs(held) > std::fabs(amount))
        time = inTime;
    const float step = std::max(seconds, 0.0f) / time;
    amount += std::clamp(target - amount, -step, step);
    return std::clamp(amount + stick, -1.0f, 1.0f) * Lock(speedKmh);
}

}  // namespace dw
