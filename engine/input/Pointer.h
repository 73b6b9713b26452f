#pragma once

#include <glm/glm.hpp>

namespace dw {

/// One pointer as the UI reads it each frame: the mouse or one finger on the touch screen.
/// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards
/// (the drawable's pixels, so high-DPI screens give device pixels).
struct Pointer {
    /// The mouse's pointer id.
    static constexpr int kMouseId = -1;

    /// kMouseId for the mouse; 0, 1, 2 … for fingers (the lowest free number when a finger lands,
    /// kept until it lifts); simulated pointers use the id they were given.
    int id = kMouseId;
    /// Where the pointer is now, in pixels from the bottom-left corner.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    glm::vec2 delta{0.0f};
    /// Where the current or last press began.
    glm::vec2 pressPosition{0.0f};
    /// True while the finger touches or the left mouse button is held.
    bool pressed = false;
    /// True in the one frame in which the press began.
    bool down = false;
    /// True in the one frame in which the press ended (the pointer leaves the list next frame,
    /// except the mouse, which stays for hovering).
    bool up = false;
    /// True for a finger, false for the mouse.
    bool isTouch = false;
};

}  // namespace dw
