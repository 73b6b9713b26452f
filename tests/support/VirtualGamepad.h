#pragma once

#include <SDL.h>

#include "engine/core/PlatformEvents.h"

namespace dw::test {

/// A virtual game controller: a real SDL joystick device that SDL's game controller layer opens
/// like a plugged-in pad, recording the rumble asked of it. Detached when destroyed.
class VirtualGamepad {
public:
    /// The last rumble asked of the pad and how many were asked.
    struct Rumble {
        int calls = 0;
        Uint16 low = 0, high = 0;
    };

    VirtualGamepad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Dentwork test pad";
        desc.userdata = &rumble;
        desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
            auto* r = static_cast<Rumble*>(user);
            ++r->calls;
            r->low = low;
            r->high = high;
            return 0;
        };
        device_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualGamepad() { Detach(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    /// False where SDL cannot make virtual joysticks (the test should skip).
    bool attached() const { return device_ >= 0; }
    /// SDL's device index of the pad.
    int device() const { return device_; }
    /// The pad's joystick, for setting its axes and buttons (null until SDL has opened it).
    SDL_Joystick* joystick() const {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    }
    /// Unplugs the pad (SDL reports its removal with the next events).
    void Detach() {
        if (device_ >= 0)
            SDL_JoystickDetachVirtual(device_);
        device_ = -1;
    }
    /// Delivers SDL's pending events through the platform hook, as the window module does.
    static void PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            PlatformEvents().Invoke(e);
    }

    Rumble rumble;  // what the pad was asked

private:
    int device_ = -1;
};

}  // namespace dw::test
