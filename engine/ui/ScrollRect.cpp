/*
 * Moves a content rectangle within a viewport by dragging, gliding and springing back, and reports
 * its place as a fraction of the scrollable range. Both rectangles are measured in the viewport's
 * local space, and the gap between their edges drives the rubber pull, the spring and the clamp. A
 * drag places content relative to where it began, while late updates sample a velocity from that
 * movement; after release the same velocity carries the glide. Listeners hear of a move only when
 * the anchored position differs from the last one recorded.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace dw {

namespace {

// How far content follows a drag past the edge: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0.0f;
    // The result approaches `viewSize` but never reaches it: a stretch of 100 in a view of 200
    // gives about 43.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the classic closed-form approximation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get())
        return v;
    return transform()->AsRectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (!view)
        return {};
    UiRect r = view->rect();
    return {r.min, r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (!view || !c)
        return {};
    glm::mat4 toView = view->worldToLocalMatrix();
    // The bounds start inverted so that the first corner sets both ends.
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Bounds view_ = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // A view 300 high with content 100 high leaves 200 to spread. A pivot y of 1 puts all of
        // it below, so the content rests against the top edge.
        float excess = (view_.max[axis] - view_.min[axis]) - (b.max[axis] - b.min[axis]);
        if (excess > 0) {
            b.min[axis] -= excess * c->pivot()[axis];
            b.max[axis] += excess * (1.0f - c->pivot()[axis]);
        }
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType_ == ScrollMovementType::Unrestricted)
        return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        float lo = content.min[axis] + delta[axis];
        float hi = content.max[axis] + delta[axis];
        // ContentBounds() is never smaller than the view, so at most one side can show a gap. For
        // a view of 0 to 100 and content of -20 to 130, a delta of 30 puts the low edge at 10 and
        // returns -10.
        if (lo > view.min[axis])
            offset[axis] = view.min[axis] - lo;
        else if (hi < view.max[axis])
            offset[axis] = view.max[axis] - hi;
    }
    return offset;
}

glm::vec2 ScrollRect::PointerInView(const glm::vec2& screenPoint) const {
    RectTransform* view = viewport();
    return view ? glm::vec2(view->InverseTransformPoint(glm::vec3(screenPoint, 0.0f))) : screenPoint;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    // An axis with scrolling switched off keeps its current position, whatever the caller worked
    // out for it.
    if (!horizontal_)
        position.x = c->anchoredPosition().x;
    if (!vertical_)
        position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition())
        c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // One pointer owns the drag; a second finger is ignored until the first has ended it.
    if (!content_ || dragging_)
        return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    velocity_ = glm::vec2(0.0f);
    pointerStart_ = PointerInView(e.position);
    contentStart_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.Get();
    if (!dragging_ || e.pointerId != dragPointer_ || !c)
        return;
    // Working from the start of the drag, not from the last position, keeps the rubber pull from
    // building up event by event.
    glm::vec2 position = contentStart_ + (PointerInView(e.position) - pointerStart_);
    glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType_ == ScrollMovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // `position` now sits exactly at the edge and the offset points back into the view, so
            // subtracting lets the content out again by the reduced amount: 100 too far in a view
            // of 200 ends about 43 past the edge.
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
        }
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) {
        dragging_ = false;
        dragPointer_ = -1;
    }
}

// A drag cut short by disabling could otherwise leave `dragging_` set, and OnBeginDrag would
// refuse the next one.
void ScrollRect::OnDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    float dt = Time::unscaledDeltaTime();
    // The drag velocity below divides by `dt`.
    if (!c || dt <= 0)
        return;
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == ScrollMovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // Raising the rate to `dt` makes the slowdown independent of frame rate: at 0.25,
                // two steps of half a second halve the speed twice, the same as one step of a
                // second.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == ScrollMovementType::Clamped) {
            glm::vec2 clampOffset = CalculateOffset(position - c->anchoredPosition());
            position += clampOffset;
            for (int axis = 0; axis < 2; ++axis) {
                // Hitting an edge stops that axis only; the other one glides on.
                if (clampOffset[axis] != 0)
                    velocity_[axis] = 0.0f;
            }
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        // Blending evens out jerky pointer movement: at a `dt` of 0.02 each frame takes a fifth of
        // the fresh speed.
        glm::vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10.0f));
    }
    previousPosition_ = c->anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    glm::vec2 p = c->anchoredPosition();
    if (notifiedOnce_ && p == notifiedPosition_)
        return;
    // The first call only records the starting position, so listeners aren't told of a move that
    // didn't happen.
    bool first = !notifiedOnce_;
    notifiedOnce_ = true;
    notifiedPosition_ = p;
    if (!first)
        onValueChanged_.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // A view of 0 to 100 over content of -50 to 250 has 200 of room and yields 0.25; 0 means
        // the low edges meet, 1 the high ones.
        float room = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (room <= 0.0001f)
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (view.min[axis] - content.min[axis]) / room;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& v) {
    SetNormalizedAxis(0, v.x);
    SetNormalizedAxis(1, v.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float room = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
    // This inverts normalizedPosition(): with 200 of room and a view starting at 0, a value of
    // 0.25 wants the content's low edge at -50.
    float wantedMin = view.min[axis] - value * room;
    float delta = wantedMin - content.min[axis];
    if (std::abs(delta) < 1e-4f)
        return;
    glm::vec2 p = c->anchoredPosition();
    p[axis] += delta;
    // The position is set directly, so this also moves an axis whose scrolling is switched off.
    c->SetAnchoredPosition(p);
    NotifyIfMoved();
}

}  // namespace dw
