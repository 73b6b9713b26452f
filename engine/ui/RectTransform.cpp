/*
 * Turns anchors, pivot, size delta and anchored position into a local position, and caches each
 * rectangle until the shared layout version moves on. Setters change a field, raise that version
 * when cached rectangles are affected, and place the rectangle and its UI descendants at once.
 * Moves made through plain Transform calls are noticed at the next placing, which compares the
 * local position with the last one applied and takes the new place into the anchored position.
 * Moved rectangles wait in one shared queue that the UI pass drains.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace dw {

GameObject* RectTransform::CreateUiObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->ReplaceTransform(std::make_unique<RectTransform>(), &TypeRegistry::NameOf<RectTransform>());
    if (auto* rt = go->transform()->AsRectTransform())
        rt->Apply();
    return go;
}

UiRect RectTransform::rect() const {
    // The version is shared by all rectangles, so a change to any one makes every cached rectangle
    // stale. It starts at 1 and the cached one at 0, which forces the first computation.
    if (rectVersion_ == layoutVersion_)
        return rect_;
    UiRect parent = ParentRect();
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180; a pivot
    // of 0.5 then puts the min corner at -90.
    glm::vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parent.size;
    rect_ = {-pivot_ * size, size};
    rectVersion_ = layoutVersion_;
    return rect_;
}

UiRect RectTransform::ParentRect() const {
    if (const Transform* p = parent())
        if (const RectTransform* rt = p->AsRectTransform())
            return rt->rect();
    return {};
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min + parent.size * anchor;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    UiRect r = rect();
    glm::vec2 lo = r.min, hi = r.max();
    return {TransformPoint({lo.x, lo.y, 0}), TransformPoint({lo.x, hi.y, 0}), TransformPoint({hi.x, hi.y, 0}),
            TransformPoint({hi.x, lo.y, 0})};
}

bool RectTransform::ContainsWorldPoint(const glm::vec2& worldPoint) const {
    glm::mat4 toLocal = worldToLocalMatrix();
    // Intersect the line through the point along z with the rectangle's plane (z = 0 locally).
    glm::vec4 a = toLocal * glm::vec4(worldPoint, 0.0f, 1.0f);
    glm::vec4 b = toLocal * glm::vec4(worldPoint, 1.0f, 1.0f);
    glm::vec3 dir = glm::vec3(b - a);
    glm::vec3 local = glm::vec3(a);
    // A line parallel to the plane has no single crossing point, and dividing by a `dir.z` near
    // zero would blow up.
    if (std::abs(dir.z) > 1e-6f)
        local -= dir * (local.z / dir.z);
    return rect().Contains(glm::vec2(local));
}

void RectTransform::AdoptMovedLocalPosition() {
    if (!applied_ || localPosition() == appliedLocal_)
        return;
    // With a parent spanning -100 to 100 and both anchors at 0, the reference is -100, so a move
    // to local x -70 becomes an anchored x of 30.
    anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference(ParentRect());
}

void RectTransform::ApplySelf() {
    AdoptMovedLocalPosition();
    glm::vec2 xy = AnchorReference(ParentRect()) + anchoredPosition_;
    glm::vec3 local(xy, localPosition().z);
    if (local != localPosition())
        SetLocalPosition(local);
    appliedLocal_ = local;
    applied_ = true;
}

void RectTransform::Apply() {
    ApplySelf();
    for (const auto& child : gameObject()->children()) {
        if (auto* rt = child->transform()->AsRectTransform())
            rt->Apply();
    }
}

void RectTransform::PlaceMoved() {
    // A move changes this rectangle's own anchored position only: what lies below is placed
    // relative to it. Rectangles whose fields were read from content are placed with all below.
    static std::vector<Transform*> placing;
    // Swapping leaves an empty queue behind, so moves recorded while placing don't alter the list
    // being walked.
    placing.swap(MovedRects());
    for (Transform* t : placing) {
        auto* rt = static_cast<RectTransform*>(t);
        rt->queuedMove_ = false;
        if (rt->fieldsRead_) {
            rt->fieldsRead_ = false;
            rt->Apply();
        } else {
            rt->ApplySelf();
        }
    }
    placing.clear();
    ForgetMoved();  // what placing moved is in place
}

void RectTransform::ForgetMoved() {
    for (Transform* t : MovedRects())
        static_cast<RectTransform*>(t)->queuedMove_ = false;
    MovedRects().clear();
}

void RectTransform::OnTransformParentChanged() {
    Changed();
    Apply();
}

// A setter that leaves the values as they are skips the pass below it: it would place every
// rectangle where it already is.
void RectTransform::SetAnchorMin(const glm::vec2& v) {
    if (v == anchorMin_ && InLine())
        return;
    AdoptMovedLocalPosition();
    anchorMin_ = v;
    Changed();
    Apply();
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    if (v == anchorMax_ && InLine())
        return;
    AdoptMovedLocalPosition();
    anchorMax_ = v;
    Changed();
    Apply();
}

void RectTransform::SetPivot(const glm::vec2& v) {
    if (v == pivot_ && InLine())
        return;
    AdoptMovedLocalPosition();
    pivot_ = v;
    Changed();
    Apply();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    if (v == anchoredPosition_ && InLine())
        return;
    anchoredPosition_ = v;
    applied_ = false;  // the new value wins over any Transform move since the last pass
    // The layout version stays as it is: rect() is relative to the pivot and doesn't read the
    // anchored position.
    Apply();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& v) {
    anchoredPosition_ = glm::vec2(v);
    // Only z has to be stored here, because Apply derives x and y from the anchored position and
    // keeps the local z.
    SetLocalPosition({localPosition().x, localPosition().y, v.z});
    applied_ = false;
    Apply();
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    if (v == sizeDelta_ && InLine())
        return;
    AdoptMovedLocalPosition();
    sizeDelta_ = v;
    Changed();
    Apply();
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    Changed();
    AdoptMovedLocalPosition();
    // The upper-right corner stays put. With pivot 0.5, size delta 100 and anchored position 0,
    // moving the offset from -50 to -40 gives size delta 90 and position 5, so offsetMax() is
    // still 50.
    glm::vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    // Waiting moves were taken in above; clearing the flag keeps Apply from overwriting the new
    // anchored position with the old local one.
    applied_ = false;
    Apply();
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    Changed();
    AdoptMovedLocalPosition();
    glm::vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    applied_ = false;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    AdoptMovedLocalPosition();
    UiRect parent = ParentRect();
    // A size of 80 between anchors 0 and 1 of a parent 200 wide needs a size delta of -120.
    sizeDelta_[axis] = size - parent.size[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    Changed();
    Apply();
}

}  // namespace dw
