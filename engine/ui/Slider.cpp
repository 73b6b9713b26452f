/*
 * Maps a value in a range to anchors on the fill and handle rectangles, and maps pointer positions
 * back to a value. Setters and pointer input end in Set, which cleans the value, stores it, moves
 * the rectangles and then raises the event. Pointer input first becomes a 0..1 share along the
 * slider's axis, flipped for the reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dw {

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::Clean(float v) const {
    // The minimum may be set above the maximum, so the two are ordered first; std::clamp requires
    // its low bound not to exceed the high one.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float clamped = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    // Running the stored value through Set again fits it to the new range: a value of 8 becomes 5
    // when the maximum drops from 10 to 5, and listeners are told.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue_ == minValue_)
        return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so fitting a loaded value to its range raises no
    // event.
    value_ = Clean(value_);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float cleaned = Clean(v);
    bool changed = cleaned != value_;
    // The value and the rectangles are updated before the event, so a listener that reads the
    // slider sees the new state.
    value_ = cleaned;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (Reversed()) {
            // At a share of 0.25 a reversed fill spans anchors 0.75 to 1 and the handle sits at
            // 0.75. Only the slider's own axis is changed; the other keeps its anchors.
            lo[axis] = 1.0f - n;
            hi[axis] = 1.0f;
        } else {
            lo[axis] = 0.0f;
            hi[axis] = n;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(const glm::vec2& screenPoint) {
    // The value runs along the area the handle or the fill moves in, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.Get())
        area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) {
        if (RectTransform* f = fillRect_.Get())
            area = dynamic_cast<RectTransform*>(f->parent());
    }
    if (!area)
        area = transform()->AsRectTransform();
    if (!area)
        return;
    glm::vec3 local = area->InverseTransformPoint(glm::vec3(screenPoint, 0.0f));
    UiRect r = area->rect();
    int axis = Axis();
    if (r.size[axis] <= 0)
        return;
    // With a rectangle starting at -100 and 200 long, a local position of 50 gives 150 / 200 =
    // 0.75. Positions past either end are held at 0 or 1.
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base call returns nothing when it ignores a press, so the check is repeated here.
    if (IsInteractable())
        SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable())
        SetFromPointer(e.position);
}

}  // namespace dw
