#include "engine/input/Handheld.h"

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"

namespace dw {

namespace {
int vibrations = 0;
}

void Handheld::Vibrate() {
    ++vibrations;
    InputSystem* input = InputSystem::Current();
    if (input && input->gamepads().Rumble(kPulseMilliseconds)) {
        Debug::Log("Vibrate: gamepad rumble");
        return;
    }
    Debug::Log("Vibrate: pulse (no gamepad to rumble)");
}

int Handheld::VibrationCount() {
    return vibrations;
}

}  // namespace dw
