#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace dw {

/// One pointer as the platform reports it this frame.
struct PointerSample {
    /// The pointer's id (0 for the mouse, finger ids for touches).
    int id = 0;
    /// Position in screen pixels from the bottom-left corner, y up.
    glm::vec2 position{0.0f};
    /// True while the button is held or the finger touches.
    bool down = false;
    /// True when the pointer went down and up again within this one frame (a quick tap).
    bool tapped = false;
};

/// Where the event system reads pointers from each frame (the input layer implements it).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// Appends every pointer known this frame; pointers that are absent count as up.
    virtual void CollectPointers(std::vector<PointerSample>& out) = 0;
};

}  // namespace dw
