#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectTransform.h"

namespace dw {


/// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
/// rectangle stretches from the start to the value and the handle sits at the value.
class Slider : public Selectable {
public:
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    /// Whether the value is rounded to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    /// The value, within min and max.
    float value() const { return value_; }
    /// Sets the value (clamped, rounded when whole); raises onValueChanged when it changes.
    void SetValue(float v);
    /// Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    /// Raised with the new value when it changes.
    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    /// The rectangles driven by the value.
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    bool HandlesPointer(PointerEventKind kind) const override {
        return kind == PointerEventKind::Down || kind == PointerEventKind::Drag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("fillRect", fillRect_);
        v("handleRect", handleRect_);
        v("direction", direction_);
        v("minValue", minValue_);
        v("maxValue", maxValue_);
        v("wholeNumbers", wholeNumbers_);
        v("value", value_);
        v("onValueChanged", onValueChanged_);
    }

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const glm::vec2& screenPoint);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::SliderDirection, {dw::SliderDirection::LeftToRight, "LeftToRight"},
              {dw::SliderDirection::RightToLeft, "RightToLeft"}, {dw::SliderDirection::BottomToTop, "BottomToTop"},
              {dw::SliderDirection::TopToBottom, "TopToBottom"});
