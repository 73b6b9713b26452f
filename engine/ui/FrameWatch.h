#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace dw {

/// The automation console's watch: calls `look` every frame after LateUpdate, before the frame's
/// end-of-frame work, so a scene switched away at the end of a frame still shows its last state.
class FrameWatch : public Behaviour {
public:
    /// What to look at; may be empty.
    std::function<void()> look;
    /// Calls `look`.
    void LateUpdate() override {
        if (look)
            look();
    }
};

}  // namespace dw
