#pragma once

#include <optional>
#include <string_view>

#include <SDL_keycode.h>

#include "engine/core/EnumTraits.h"

namespace dw {

/// Keyboard keys the game can ask about. Letters and digits follow the key's printed symbol in the
/// active layout (SDL key codes), so the X key is the key labelled X.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// The key an SDL key code stands for (KeyCode::None for keys the game does not know).
KeyCode KeyCodeFromSdl(SDL_Keycode key);
/// The key with this name: a KeyCode member name in any letter case ("Space", "leftarrow"), or
/// an SDL key name ("Left", "Left Shift"). Nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace dw

DW_ENUM_NAMES(dw::KeyCode, {dw::KeyCode::None, "None"}, {dw::KeyCode::A, "A"}, {dw::KeyCode::B, "B"},
              {dw::KeyCode::C, "C"}, {dw::KeyCode::D, "D"}, {dw::KeyCode::E, "E"}, {dw::KeyCode::F, "F"},
              {dw::KeyCode::G, "G"}, {dw::KeyCode::H, "H"}, {dw::KeyCode::I, "I"}, {dw::KeyCode::J, "J"},
              {dw::KeyCode::K, "K"}, {dw::KeyCode::L, "L"}, {dw::KeyCode::M, "M"}, {dw::KeyCode::N, "N"},
              {dw::KeyCode::O, "O"}, {dw::KeyCode::P, "P"}, {dw::KeyCode::Q, "Q"}, {dw::KeyCode::R, "R"},
              {dw::KeyCode::S, "S"}, {dw::KeyCode::T, "T"}, {dw::KeyCode::U, "U"}, {dw::KeyCode::V, "V"},
              {dw::KeyCode::W, "W"}, {dw::KeyCode::X, "X"}, {dw::KeyCode::Y, "Y"}, {dw::KeyCode::Z, "Z"},
              {dw::KeyCode::Alpha0, "Alpha0"}, {dw::KeyCode::Alpha1, "Alpha1"},
              {dw::KeyCode::Alpha2, "Alpha2"}, {dw::KeyCode::Alpha3, "Alpha3"},
              {dw::KeyCode::Alpha4, "Alpha4"}, {dw::KeyCode::Alpha5, "Alpha5"},
              {dw::KeyCode::Alpha6, "Alpha6"}, {dw::KeyCode::Alpha7, "Alpha7"},
              {dw::KeyCode::Alpha8, "Alpha8"}, {dw::KeyCode::Alpha9, "Alpha9"}, {dw::KeyCode::Space, "Space"},
              {dw::KeyCode::Return, "Return"}, {dw::KeyCode::Escape, "Escape"},
              {dw::KeyCode::Backspace, "Backspace"}, {dw::KeyCode::Tab, "Tab"},
              {dw::KeyCode::Delete, "Delete"}, {dw::KeyCode::Insert, "Insert"}, {dw::KeyCode::Home, "Home"},
              {dw::KeyCode::End, "End"}, {dw::KeyCode::PageUp, "PageUp"}, {dw::KeyCode::PageDown, "PageDown"},
              {dw::KeyCode::UpArrow, "UpArrow"}, {dw::KeyCode::DownArrow, "DownArrow"},
              {dw::KeyCode::LeftArrow, "LeftArrow"}, {dw::KeyCode::RightArrow, "RightArrow"},
              {dw::KeyCode::LeftShift, "LeftShift"}, {dw::KeyCode::RightShift, "RightShift"},
              {dw::KeyCode::LeftControl, "LeftControl"}, {dw::KeyCode::RightControl, "RightControl"},
              {dw::KeyCode::LeftAlt, "LeftAlt"}, {dw::KeyCode::RightAlt, "RightAlt"}, {dw::KeyCode::F1, "F1"},
              {dw::KeyCode::F2, "F2"}, {dw::KeyCode::F3, "F3"}, {dw::KeyCode::F4, "F4"},
              {dw::KeyCode::F5, "F5"}, {dw::KeyCode::F6, "F6"}, {dw::KeyCode::F7, "F7"},
              {dw::KeyCode::F8, "F8"}, {dw::KeyCode::F9, "F9"}, {dw::KeyCode::F10, "F10"},
              {dw::KeyCode::F11, "F11"}, {dw::KeyCode::F12, "F12"});
