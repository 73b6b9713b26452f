/*
 * Mirrors the gallery's controls into read-out texts. `Start` sets up the circular list and then
 * calls the event handlers itself, so the texts match the controls before the first event arrives.
 */
#include "game/view/UIGalleryView.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/widgets/ListBox.h"

namespace Velmora::Dentwork::View {

void UIGalleryView::Start() {
    if (dw::CircularScrollingList* list = circularList_.Get()) {
        // The list gets its boxes, inactive ones included, before `Initialize`, and only after
        // that can a centred box be asked for.
        list->SetListBoxes(list->gameObject()->GetComponentsInChildren<dw::ListBox>(true));
        list->Initialize();
        OnListMovementEnd();
    }
    if (dw::Slider* slider = slider_.Get())
        OnSliderValueChanged(slider->value());
    if (dw::Toggle* toggle = toggle_.Get())
        OnToggleValueChanged(toggle->isOn());
    Show(clickText_, "Clicks: " + std::to_string(clickCount_));
}

void UIGalleryView::OnButtonClicked() {
    ++clickCount_;
    Show(clickText_, "Clicks: " + std::to_string(clickCount_));
}

void UIGalleryView::OnSliderValueChanged(float value) {
    char buffer[32];
    // Four significant digits: 0.123456 shows as 0.1235 and 0.5 stays 0.5, well within the 32
    // bytes.
    std::snprintf(buffer, sizeof buffer, "%.4g", static_cast<double>(value));
    Show(sliderText_, std::string("Value: ") + buffer);
}

void UIGalleryView::OnToggleValueChanged(bool isOn) {
    Show(toggleText_, isOn ? "On" : "Off");
}

void UIGalleryView::OnListMovementEnd() {
    dw::CircularScrollingList* list = circularList_.Get();
    dw::ListBox* centred = list ? list->GetCenteredBox() : nullptr;
    // Without a list, a centred box or a bank, the text keeps what it showed before.
    if (!centred || !list->listBank())
        return;
    Show(listText_, "Centred: " + list->listBank()->GetListContentText(centred->contentID()));
}

void UIGalleryView::Show(const dw::Ref<dw::Text>& text, const std::string& value) {
    if (dw::Text* t = text.Get())
        t->SetText(value);
}

}  // namespace Velmora::Dentwork::View
