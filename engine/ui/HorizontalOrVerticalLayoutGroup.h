#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace dw {

class RectTransform;

/// Lines up the active children of its rectangle one after another, left to right or top to
/// bottom, with padding, spacing and an alignment for the whole row. With `childControlWidth` or
/// `childControlHeight` it also sizes the children (their preferred sizes, plus a share of the free
/// space for flexible ones); `childForceExpand…` hands the free space out to every child.
class HorizontalOrVerticalLayoutGroup : public Behaviour, public LayoutController {
public:
    /// The size the group needs for its children, padding included.
    glm::vec2 PreferredSize();

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
    /// Whether the group sets its children's width / height.
    void SetChildControlSize(bool width, bool height) {
        childControlWidth_ = width;
        childControlHeight_ = height;
    }
    /// Whether free space goes to the children along x / y.
    void SetChildForceExpand(bool width, bool height) {
        childForceExpandWidth_ = width;
        childForceExpandHeight_ = height;
    }

    Phase LayoutPhase() const override { return Phase::PlaceChildren; }
    void ApplyLayout() override;

    template <class V>
    void Reflect(V& v) {
        v("padding", padding_);
        v("spacing", spacing_);
        v("childAlignment", childAlignment_);
        v("childControlWidth", childControlWidth_);
        v("childControlHeight", childControlHeight_);
        v("childForceExpandWidth", childForceExpandWidth_);
        v("childForceExpandHeight", childForceExpandHeight_);
    }

protected:
    /// 0 for a horizontal group, 1 for a vertical one.
    virtual int MainAxis() const = 0;

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    float PaddingStart(int axis) const;
    float PaddingTotal(int axis) const;
    float ChildSize(RectTransform& child, int axis, bool controlled) const;
    bool Report(bool bad, const std::string& problem);

    RectOffset padding_;
    float spacing_ = 0.0f;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool reported_ = false;
};

}  // namespace dw
