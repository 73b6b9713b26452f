#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace dw {

class GameObject;

/// Overrides the sizes a layout group reads from a child; negative values mean "not set".
/// `ignoreLayout` takes the child out of its group altogether.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    /// Sizes as set (negative when not set).
    glm::vec2 minSize() const { return {minWidth_, minHeight_}; }
    glm::vec2 preferredSize() const { return {preferredWidth_, preferredHeight_}; }
    glm::vec2 flexibleSize() const { return {flexibleWidth_, flexibleHeight_}; }
    void SetPreferredSize(const glm::vec2& s) {
        preferredWidth_ = s.x;
        preferredHeight_ = s.y;
    }
    void SetFlexibleSize(const glm::vec2& s) {
        flexibleWidth_ = s.x;
        flexibleHeight_ = s.y;
    }

    /// The layout sizes of `go` on one axis: min, preferred and flexible, from its layout element,
    /// its layout group or graphic, else its current rectangle.
    static glm::vec3 SizesOf(GameObject& go, int axis);

    template <class V>
    void Reflect(V& v) {
        v("ignoreLayout", ignoreLayout_);
        v("minWidth", minWidth_);
        v("minHeight", minHeight_);
        v("preferredWidth", preferredWidth_);
        v("preferredHeight", preferredHeight_);
        v("flexibleWidth", flexibleWidth_);
        v("flexibleHeight", flexibleHeight_);
    }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace dw
