#include "game/view/HudView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void HudView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("HudView::SetViewActive");
}

void HudView::SetViewActive(bool /*isActive*/, bool /*isBackButton*/) {
    DENTWORK_PENDING("HudView::SetViewActive");
}

bool HudView::IsActive() const {
    return DENTWORK_PENDING("HudView::IsActive");
}

glm::vec3 HudView::GetHudCashTextPosition() const {
    return DENTWORK_PENDING("HudView::GetHudCashTextPosition");
}

glm::vec3 HudView::GetHudCashIconPosition() const {
    return DENTWORK_PENDING("HudView::GetHudCashIconPosition");
}

glm::vec3 HudView::GetHudCashContainerPosition() const {
    return DENTWORK_PENDING("HudView::GetHudCashContainerPosition");
}

void HudView::UpdateHudCashText(int /*updatedAmount*/) {
    DENTWORK_PENDING("HudView::UpdateHudCashText");
}

void HudView::SetBackButtonText() {
    DENTWORK_PENDING("HudView::SetBackButtonText");
}

void HudView::OnPauseClick() {
    DENTWORK_PENDING("HudView::OnPauseClick");
}

void HudView::OnRestartClick() {
    DENTWORK_PENDING("HudView::OnRestartClick");
}

void HudView::OnBackBtnClick() {
    DENTWORK_PENDING("HudView::OnBackBtnClick");
}

void HudView::OnSettingClick() {
    DENTWORK_PENDING("HudView::OnSettingClick");
}

void HudView::Start() {
    DENTWORK_PENDING("HudView::Start");
}

}  // namespace Velmora::Dentwork::View
