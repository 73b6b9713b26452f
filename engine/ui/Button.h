#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace dw {

/// A button: a click while interactable raises `onClick` (content listeners, then run-time ones).
class Button : public Selectable {
public:
    /// Raised by a click on the interactable button.
    UiEvent<>& onClick() { return onClick_; }
    /// Clicks the button from code, if it is interactable.
    void Press();

    bool HandlesPointer(PointerEventKind kind) const override {
        return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
    }
    void OnPointerClick(PointerEventData&) override { Press(); }

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("onClick", onClick_);
    }

private:
    UiEvent<> onClick_;
};

}  // namespace dw
