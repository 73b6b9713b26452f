/*
 * Turns SDL key codes and typed key names into the engine's KeyCode values. Name lookup tries the
 * enum's own names first, then lets SDL parse the text and sends the result through the same code
 * mapping. Both paths therefore accept only keys the enum knows, and neither keeps any state.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL_keyboard.h>

namespace dw {

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // The three range checks rely on KeyCode listing A–Z, Alpha0–Alpha9 and F1–F12 without gaps
    // and in SDL's order: SDLK_c is 2 past SDLK_a, so it gives A + 2 = C. Inserting or reordering
    // members inside a run would shift the keys after it.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // The cast matters because std::tolower is undefined for negative char values, which
            // non-ASCII bytes can be.
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const auto& [member, memberName] : EnumTraits<KeyCode>::members) {
        // None is skipped so that "None" does not count as a found key.
        if (member != KeyCode::None && sameIgnoringCase(name, memberName))
            return member;
    }
    // The copy supplies the terminating null that a string_view may lack. "Left" matches no
    // member, so SDL resolves it to SDLK_LEFT and it becomes LeftArrow.
    SDL_Keycode sdl = SDL_GetKeyFromName(std::string(name).c_str());
    KeyCode key = KeyCodeFromSdl(sdl);
    if (key == KeyCode::None)
        return std::nullopt;
    return key;
}

}  // namespace dw
