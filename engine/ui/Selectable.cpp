/*
 * Tracks how many pointers hold a control down and shows the result as a tint. Pointer events,
 * enabling, disabling and SetInteractable change the count or the flag first, then call
 * RefreshState. The tint is worked out afresh there, so no separate visual state is stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace dw {

void Selectable::Awake() {
    if (targetGraphic_.IsEmpty())
        targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshState();
}

void Selectable::OnDisable() {
    pressedCount_ = 0;
    RefreshState();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value)
        pressedCount_ = 0;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    ++pressedCount_;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // A release can follow a reset by SetInteractable(false) or OnDisable, so the count stops at
    // zero.
    if (pressedCount_ > 0)
        --pressedCount_;
    RefreshState();
}

void Selectable::RefreshState() {
    Graphic* g = targetGraphic_.Get();
    if (!g || transition_ != SelectableTransition::ColorTint)
        return;
    // Disabled wins over pressed, which wins over normal.
    Color c = !interactable_ ? colors_.disabledColor : IsPressed() ? colors_.pressedColor : colors_.normalColor;
    float m = colors_.colorMultiplier;
    g->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

}  // namespace dw
