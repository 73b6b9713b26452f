#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace dw {

/// A rectangle in a parent's local space: position and size from its own min corner and size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    /// The max corner.
    glm::vec2 max() const { return min + size; }
    /// The centre point.
    glm::vec2 center() const { return min + size * 0.5f; }
    /// True when `point` lies inside or on the border.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

/// The transform of a UI object: a rectangle placed by anchors (fractions of the parent's rectangle,
/// x from left 0 to right 1, y from bottom 0 to top 1), a pivot, an anchored position and a size
/// delta. The anchored values are the truth; the local position follows from them and the parent's
/// rectangle. Moving the object through the plain Transform calls moves its anchored position.
class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }
    /// Makes a UI object (a game object with a RectTransform) under `parent`, or at a scene root.
    static GameObject* CreateUiObject(const std::string& name, Transform* parent = nullptr);
    /// Grows with every change of any rectangle's anchors, pivot, size or parent; cached
    /// rectangles hold while it stands still.
    static uint64_t LayoutVersion() { return layoutVersion_; }

    /// Anchor corners as fractions of the parent's rectangle.
    const glm::vec2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const glm::vec2& v);
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const glm::vec2& v);
    /// The point the rectangle turns and scales about, as a fraction of its own size.
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& v);
    /// The pivot's offset from the anchor reference point, in the parent's units.
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const glm::vec2& v);
    /// The anchored position with the local z.
    glm::vec3 anchoredPosition3D() const {
        return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
    }
    void SetAnchoredPosition3D(const glm::vec3& v);
    /// How much bigger the rectangle is than the space between its anchors.
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& v);
    /// Distance of the lower-left corner from the lower-left anchor.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(const glm::vec2& v);
    /// Distance of the upper-right corner from the upper-right anchor.
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMax(const glm::vec2& v);
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in this object's local space (its min corner relative to the pivot).
    UiRect rect() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    /// The rectangle of the parent's local space this one lives in (zero size without a UI parent).
    UiRect ParentRect() const;
    /// True when a world point projected onto this rectangle's plane lies inside it.
    bool ContainsWorldPoint(const glm::vec2& worldPoint) const;

    /// Brings the local position in line with the anchored values, for this object and its
    /// UI descendants. The UI pass calls it every frame; setters call it at once.
    void Apply();

    void OnTransformParentChanged() override;

    /// Engine-internal: the UI pass's placing of the rectangles moved through the Transform calls
    /// (or read from content) since the last one.
    static void PlaceMoved();
    /// Engine-internal: forgets the moved rectangles after a pass that placed every rectangle.
    static void ForgetMoved();

    template <class V>
    void Reflect(V& v) {
        Transform::Reflect(v);
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        v("pivot", pivot_);
        ++layoutVersion_;  // the fields may have been written
        fieldsRead_ = true;
    }

private:
    void ApplySelf();
    /// Takes a position set through the Transform calls back into the anchored position.
    void AdoptMovedLocalPosition();
    glm::vec2 AnchorReference(const UiRect& parent) const;
    /// True when no move through the Transform calls waits to be taken into the anchored values.
    bool InLine() const { return applied_ && localPosition() == appliedLocal_; }
    /// Records a change that moves this rectangle and those below it.
    static void Changed() { ++layoutVersion_; }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec3 appliedLocal_{0.0f};
    bool applied_ = false;
    bool fieldsRead_ = false;
    mutable UiRect rect_;
    mutable uint64_t rectVersion_ = 0;
    static inline uint64_t layoutVersion_ = 1;
};

inline RectTransform* Transform::AsRectTransform() {
    return isRect_ ? static_cast<RectTransform*>(this) : nullptr;
}

inline const RectTransform* Transform::AsRectTransform() const {
    return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace dw
