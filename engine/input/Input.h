#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"

namespace dw {

/// Game-facing shortcuts to the running engine's InputSystem. Without an engine or input module
/// every key reads up, every axis 0 and there are no pointers.
class Input {
public:
    /// True while `key` is held.
    static bool GetKey(KeyCode key);
    /// True in the frame `key` went down.
    static bool GetKeyDown(KeyCode key);
    /// True in the frame `key` went up.
    static bool GetKeyUp(KeyCode key);
    /// GetKey by name ("Space", "X", "LeftArrow").
    static bool GetKey(std::string_view name);
    /// GetKeyDown by name.
    static bool GetKeyDown(std::string_view name);
    /// GetKeyUp by name.
    static bool GetKeyUp(std::string_view name);
    /// Smoothed virtual axis, -1 to 1 ("Horizontal", "Vertical").
    static float GetAxis(std::string_view name);
    /// Unsmoothed virtual axis.
    static float GetAxisRaw(std::string_view name);
    /// True while mouse button `button` is held (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    /// True in the frame the mouse button went down.
    static bool GetMouseButtonDown(int button);
    /// True in the frame the mouse button went up.
    static bool GetMouseButtonUp(int button);
    /// Mouse position in pixels from the bottom-left corner.
    static glm::vec2 mousePosition();
    /// Number of fingers this frame.
    static int touchCount();
    /// The pointers of this frame (see InputSystem::pointers).
    static const std::vector<Pointer>& pointers();
};

}  // namespace dw
