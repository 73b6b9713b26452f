#pragma once

#include <SDL_events.h>

#include "engine/core/PlatformEvents.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// A headless engine whose input module gets SDL events the way the window module raises them.
class InputFixture : public EngineFixture {
public:
    /// Raises one SDL event through the platform hook, as the window module does when it pumps.
    static void Raise(const SDL_Event& e) { PlatformEvents().Invoke(e); }

    static void RaiseKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        Raise(e);
    }

protected:
    InputSystem& input() { return *InputSystem::Current(); }
};

}  // namespace dw::test
