#include "game/view/SettingPanelView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void SettingPanelView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("SettingPanelView::SetViewActive");
}

void SettingPanelView::OnViberationToggleClick() {
    DENTWORK_PENDING("SettingPanelView::OnViberationToggleClick");
}

void SettingPanelView::OnNotificationToggleClick() {
    DENTWORK_PENDING("SettingPanelView::OnNotificationToggleClick");
}

void SettingPanelView::OnSoundSliderValueChange(float /*value*/) {
    DENTWORK_PENDING("SettingPanelView::OnSoundSliderValueChange");
}

void SettingPanelView::OnMusicSliderValueChange(float /*value*/) {
    DENTWORK_PENDING("SettingPanelView::OnMusicSliderValueChange");
}

void SettingPanelView::OnApplyButtonClick() {
    DENTWORK_PENDING("SettingPanelView::OnApplyButtonClick");
}

void SettingPanelView::SetToggleKnobStatus(dw::UiImage* /*toggleKnob*/, bool /*isOn*/) {
    DENTWORK_PENDING("SettingPanelView::SetToggleKnobStatus");
}

void SettingPanelView::StartScreenAimation() {
    DENTWORK_PENDING("SettingPanelView::StartScreenAimation");
}

void SettingPanelView::Awake() {
    DENTWORK_PENDING("SettingPanelView::Awake");
}

}  // namespace Velmora::Dentwork::View
