/*
 * Clicks go through SetIsOn, which ignores an unchanged value and updates the check graphic before
 * listeners run.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace dw {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Reflect writes the fields without the setters, so the graphic is matched here.
    ShowCheck();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheck();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.Get())
        g->SetEnabled(isOn_);
}

}  // namespace dw
