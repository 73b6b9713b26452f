/*
 * Latches the button to the first pointer that presses it and mirrors the hold in the face's
 * alpha, which is repainted on press, release, disable and opacity change.
 */
#include "engine/vehiclekit/DrivingButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiImage.h"

namespace dw {

void DrivingButton::OnPointerDown(PointerEventData& data) {
    if (held_)
        return;  // another finger already holds it
    held_ = true;
    pointerId_ = data.pointerId;
    Show(true);
}

void DrivingButton::OnPointerUp(PointerEventData& data) {
    // If pointer 3 holds the button, lifting pointer 5 leaves it held.
    if (!held_ || data.pointerId != pointerId_)
        return;
    held_ = false;
    Show(false);
}

void DrivingButton::OnDisable() {
    // Without this, a button disabled in mid-press would go on reading as held.
    held_ = false;
    Show(false);
}

void DrivingButton::SetRestOpacity(float opacity) {
    restOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    Show(held_);
}

void DrivingButton::Show(bool held) {
    if (auto* image = GetComponent<UiImage>()) {
        Color c = image->color();
        // With a rest opacity of 0.6 a held face shows 0.95; at 1.0 it stays 1.0, so a press never
        // dims it.
        c.a = held ? std::max(0.95f, restOpacity_) : restOpacity_;
        image->SetColor(c);
    }
}

}  // namespace dw
