#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace dw {

class Component;
class GameObject;

/// What one pointer (the mouse or one finger) is doing, as the UI handlers see it. Positions are
/// screen pixels with y up from the bottom edge, the space of screen-space canvases.
struct PointerEventData {
    /// The pointer's id: 0 for the mouse, the finger id for touches.
    int pointerId = 0;
    /// Where the pointer is now.
    glm::vec2 position{0.0f};
    /// How far it moved since the last event.
    glm::vec2 delta{0.0f};
    /// Where it went down.
    glm::vec2 pressPosition{0.0f};
    /// The object whose graphic was hit when the pointer went down.
    Ref<GameObject> rawPointerPress;
    /// The handler that received the press (it gets the release).
    Ref<Component> pointerPress;
    /// The handler that receives the drag events.
    Ref<Component> pointerDrag;
    /// True between drag begin and drag end.
    bool dragging = false;
    /// True while a release over the pressed handler still counts as a click.
    bool eligibleForClick = false;
};

}  // namespace dw
