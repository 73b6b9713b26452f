/*
 * Turns gamepad events into state that can be polled per frame, merged over the open pads. Open
 * and Close maintain the pad list; SetButton and SetAxis write into the pad with the matching
 * instance id, and the getters scan the list. BeginFrame has to run before a frame's events are
 * recorded, since it wipes the edges SetButton left.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/core/Debug.h"

namespace dw {

Gamepads::Gamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        Debug::LogWarning(std::string("Input: gamepads are unavailable (") + SDL_GetError() + ")");
}

Gamepads::~Gamepads() {
    // Controllers are closed while the subsystem is still running; the quit below happens only if
    // the constructor's start succeeded, as SDL counts starts and quits.
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex))
        return;
    // A device index can shift as devices come and go, while the instance id stays the same for
    // the whole connection, so pads are keyed by the id.
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Find(instance))
        return;  // SDL reports pads present at start-up once more
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("Input: cannot open gamepad (") + SDL_GetError() + ")");
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.instance = instance;
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Debug::Log(std::string("Input: gamepad connected: ") + (name ? name : "unnamed"));
}

void Gamepads::Close(SDL_JoystickID instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end())
        return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    Debug::Log("Input: gamepad disconnected");
}

// The returned pointer is good only until pads_ next gains or loses an entry.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID instance) {
    for (Pad& pad : pads_) {
        if (pad.instance == instance)
            return &pad;
    }
    return nullptr;
}

void Gamepads::SetButton(SDL_JoystickID instance, int button, bool down) {
    Pad* pad = Find(instance);
    if (!pad || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return;
    auto b = static_cast<size_t>(button);
    // A repeated report of the same state makes no edge. A press and release within one frame
    // leaves both down and up set, with held false.
    if (pad->held[b] == down)
        return;
    pad->held[b] = down;
    (down ? pad->down : pad->up)[b] = true;
}

void Gamepads::SetAxis(SDL_JoystickID instance, int axis, float value) {
    Pad* pad = Find(instance);
    if (pad && axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX)
        pad->axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Gamepads::BeginFrame() {
    for (Pad& pad : pads_) {
        pad.down.fill(false);
        pad.up.fill(false);
    }
}

bool Gamepads::GetButton(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.held[button]; });
}

bool Gamepads::GetButtonDown(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.down[button]; });
}

bool Gamepads::GetButtonUp(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.up[button]; });
}

float Gamepads::GetAxis(SDL_GameControllerAxis axis) const {
    float best = 0.0f;
    for (const Pad& pad : pads_) {
        // The comparison is strict, so on equal magnitudes the earlier pad wins. Pads at 0.5 and
        // -0.8 give -0.8, sign kept.
        if (std::abs(pad.axes[axis]) > std::abs(best))
            best = pad.axes[axis];
    }
    return best;
}

bool Gamepads::Rumble(int milliseconds, float strength) {
    if (!std::isfinite(strength) || strength <= 0.0f || milliseconds <= 0)
        return false;
    // Scales to SDL's 16-bit motor range: 0.5 gives 32767.5, rounded to 32768. Strengths above 1
    // are capped first so the value fits the cast.
    const auto motor = static_cast<Uint16>(std::lround(std::min(strength, 1.0f) * 0xFFFF));
    bool any = false;
    for (Pad& pad : pads_) {
        if (SDL_GameControllerRumble(pad.controller, motor, motor, static_cast<Uint32>(milliseconds)) == 0)
            any = true;
    }
    return any;
}

}  // namespace dw
