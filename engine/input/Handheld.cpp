#include "engine/input/Handheld.h"

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace dw {

namespace {
int vibrations = 0;

// A phone's browser vibrates through the page (where the browser has the call); true when it did.
bool VibratePage(int milliseconds) {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.vibrate ? (navigator.vibrate($0) ? 1 : 0) : 0; }, milliseconds) != 0;
#else
    (void)milliseconds;
    return false;
#endif
}
}  // namespace

void Handheld::Vibrate() {
    ++vibrations;
    InputSystem* input = InputSystem::Current();
    if (input && input->gamepads().Rumble(kPulseMilliseconds)) {
        Debug::Log("Vibrate: gamepad rumble");
        return;
    }
    if (VibratePage(kPulseMilliseconds)) {
        Debug::Log("Vibrate: the browser's vibration");
        return;
    }
    Debug::Log("Vibrate: pulse (no gamepad to rumble)");
}

int Handheld::VibrationCount() {
    return vibrations;
}

}  // namespace dw
