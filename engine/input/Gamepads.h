#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL_gamecontroller.h>

namespace dw {

/// The gamepads plugged in, through SDL's GameController layer: opening and closing them as they
/// come and go, their buttons (with one-frame edges) and sticks, and rumble.
class Gamepads {
public:
    /// Starts SDL's game controller subsystem; false (and no pads) when it cannot start.
    Gamepads();
    /// Closes every pad and stops the subsystem.
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Opens the pad at SDL device index `deviceIndex` (a device-added event).
    void Open(int deviceIndex);
    /// Closes the pad with this joystick instance id (a device-removed event).
    void Close(SDL_JoystickID instance);
    /// Records a button change of pad `instance`.
    void SetButton(SDL_JoystickID instance, int button, bool down);
    /// Records an axis value of pad `instance`, -1 to 1 (SDL's sign: stick down and right are positive).
    void SetAxis(SDL_JoystickID instance, int axis, float value);
    /// Starts a new frame: button edges of the last frame end.
    void BeginFrame();

    /// Number of open pads.
    int count() const { return static_cast<int>(pads_.size()); }
    /// True while `button` is held on any pad.
    bool GetButton(SDL_GameControllerButton button) const;
    /// True in the frame `button` went down on any pad.
    bool GetButtonDown(SDL_GameControllerButton button) const;
    /// True in the frame `button` went up on any pad.
    bool GetButtonUp(SDL_GameControllerButton button) const;
    /// The axis value of largest magnitude over all pads, -1 to 1.
    float GetAxis(SDL_GameControllerAxis axis) const;
    /// Rumbles every pad for `milliseconds` at `strength` (0 to 1, both motors); false when no
    /// pad could rumble.
    bool Rumble(int milliseconds, float strength = 1.0f);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> up{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    Pad* Find(SDL_JoystickID instance);

    std::vector<Pad> pads_;
    bool started_ = false;
};

}  // namespace dw
