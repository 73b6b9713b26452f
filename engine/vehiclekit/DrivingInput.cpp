/*
 * Merges keyboard, tilt and gamepad into one DrivingInput. Keys fill it first, tilt adds to the
 * same steer value, and the pad is read into a second DrivingInput that Combine folds in. Tilt and
 * stick share the dead-zone maths, but tilt lands in steer and the stick in steerStick.
 */
#include "engine/vehiclekit/DrivingInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Tilt.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

constexpr float kStickDeadZone = 0.15f;

}  // namespace

DrivingInput DrivingInput::FromDevices() {
    DrivingInput in;
    const KitSettings& settings = KitSettings::Instance();
    if (settings.keyboardEnabled) {
        if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W))
            in.gas = 1.0f;
        if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S))
            in.brake = 1.0f;
        // Left and right add up instead of overwriting each other, so holding both gives -1 + 1 =
        // 0.
        if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A))
            in.steer -= 1.0f;
        if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D))
            in.steer += 1.0f;
        in.handbrake = Input::GetKey(KeyCode::Space);
        in.boost = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    }
    if (settings.tiltSteeringEnabled && Tilt::Available())
        in.steer = std::clamp(in.steer + TiltSteer(Tilt::RollDegrees()), -1.0f, 1.0f);
    InputSystem* system = InputSystem::Current();
    if (settings.gamepadEnabled && system && system->gamepads().count() > 0) {
        const Gamepads& pads = system->gamepads();
        DrivingInput pad;
        pad.gas = std::clamp(pads.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f, 1.0f);
        pad.brake = std::clamp(pads.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f, 1.0f);
        const float stick = pads.GetAxis(SDL_CONTROLLER_AXIS_LEFTX);
        pad.steerStick = StickPastDeadZone(stick, kStickDeadZone);
        pad.boost = pads.GetButton(SDL_CONTROLLER_BUTTON_A);
        pad.handbrake = pads.GetButton(SDL_CONTROLLER_BUTTON_B);
        in = Combine(in, pad);
    }
    return in;
}

float DrivingInput::TiltSteer(float rollDegrees) {
    const KitSettings& settings = KitSettings::Instance();
    // Past the dead zone the turn is rescaled like a stick's, so steering starts from nothing.
    const float full = std::max(settings.tiltFullLockDegrees, 1.0f);
    float turn = rollDegrees - settings.tiltZeroDegrees;
    // Wraps the difference into -180 to 180, so a turn across the seam goes the short way: roll
    // 170 with zero at -170 gives 340, which becomes -20.
    turn = std::remainder(turn, 360.0f);
    // With full lock at 25 and a dead zone of 2 degrees, a turn of 13.5 is 0.54 and the zone 0.08,
    // giving 0.46 / 0.92 = 0.5. The 0.9 cap leaves some travel even when the zone setting exceeds
    // full lock.
    return StickPastDeadZone(std::clamp(turn / full, -1.0f, 1.0f),
                             std::clamp(settings.tiltDeadZoneDegrees / full, 0.0f, 0.9f));
}

float DrivingInput::StickPastDeadZone(float value, float deadZone) {
    // A zone of 1 or more leaves no travel and would make the divisor below zero or negative.
    if (!std::isfinite(value) || deadZone >= 1.0f)
        return 0.0f;
    const float past = std::fabs(value) - std::max(deadZone, 0.0f);
    if (past <= 0.0f)
        return 0.0f;
    // For -0.575 and a zone of 0.15: 0.425 / 0.85 = 0.5, returned as -0.5.
    return std::copysign(std::min(past / (1.0f - std::max(deadZone, 0.0f)), 1.0f), value);
}

DrivingInput DrivingInput::Combine(const DrivingInput& a, const DrivingInput& b) {
    DrivingInput c;
    c.gas = std::max(a.gas, b.gas);
    c.brake = std::max(a.brake, b.brake);
    // Steering is summed, not compared, so opposite requests cancel.
    c.steer = std::clamp(a.steer + b.steer, -1.0f, 1.0f);
    c.steerStick = std::clamp(a.steerStick + b.steerStick, -1.0f, 1.0f);
    c.handbrake = a.handbrake || b.handbrake;
    c.boost = a.boost || b.boost;
    return c;
}

}  // namespace dw
