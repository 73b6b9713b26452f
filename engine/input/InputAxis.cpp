/*
 * Ramps key input over time, rescales the stick beyond its dead zone, and lets whichever has the
 * larger magnitude set the axis.
 */
#include "engine/input/InputAxis.h"

#include <algorithm>
#include <cmath>

namespace dw {

void InputAxis::Advance(float seconds, int keyDirection, float stick) {
    keyDirection_ = keyDirection;
    float target = static_cast<float>(keyDirection);
    if (keyDirection != 0) {
        // A negative product means the value still lies on the side opposite the held key.
        if (settings_.snap && keyValue_ * target < 0.0f)
            keyValue_ = 0.0f;
        keyValue_ = std::clamp(keyValue_ + target * settings_.sensitivity * seconds, -1.0f, 1.0f);
    } else {
        float fall = settings_.gravity * seconds;
        // A remainder smaller than this step becomes exactly 0, so the value can't swing past it.
        keyValue_ = std::abs(keyValue_) <= fall ? 0.0f : keyValue_ - std::copysign(fall, keyValue_);
    }
    float magnitude = std::abs(stick);
    float dead = settings_.stickDeadZone;
    // With a dead zone of 0.19, a stick at 0.595 gives 0.405 / 0.81 = 0.5.
    stick_ =
        magnitude <= dead ? 0.0f : std::copysign(std::min(1.0f, (magnitude - dead) / (1.0f - dead)), stick);
}

void InputAxis::SetOverride(float value) {
    override_ = true;
    overrideValue_ = std::clamp(value, -1.0f, 1.0f);
}

// An override stays in place.
void InputAxis::Reset() {
    keyValue_ = 0.0f;
    keyDirection_ = 0;
    stick_ = 0.0f;
}

// On a tie the keys win.
float InputAxis::Combined(float keys) const {
    return std::abs(keys) >= std::abs(stick_) ? keys : stick_;
}

}  // namespace dw
