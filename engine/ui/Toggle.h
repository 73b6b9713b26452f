#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Graphic.h"

namespace dw {


/// An on/off switch: a click flips `isOn`, shows or hides its check graphic and raises
/// `onValueChanged` with the new value.
class Toggle : public Selectable {
public:
    /// Whether the toggle is on.
    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes.
    void SetIsOn(bool value);
    /// Sets the value without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    /// The graphic shown while on (a check mark).
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g) {
        graphic_ = g;
        ShowCheck();
    }
    /// Raised with the new value when it changes.
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    bool HandlesPointer(PointerEventKind kind) const override {
        return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
    }
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("isOn", isOn_);
        v("graphic", graphic_);
        v("onValueChanged", onValueChanged_);
    }

private:
    void ShowCheck();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace dw
