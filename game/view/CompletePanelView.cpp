#include "game/view/CompletePanelView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void CompletePanelView::SetViewActive(int /*numberOfCurshedParts*/, int /*levelBounus*/, bool /*isActive*/) {
    DENTWORK_PENDING("CompletePanelView::SetViewActive");
}

void CompletePanelView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("CompletePanelView::SetViewActive");
}

void CompletePanelView::SetViewActive(int /*levelCompleteTotalCash*/, bool /*isActive*/) {
    DENTWORK_PENDING("CompletePanelView::SetViewActive");
}

void CompletePanelView::PopMultiCashAnimation(int /*updatedCash*/) {
    DENTWORK_PENDING("CompletePanelView::PopMultiCashAnimation");
}

void CompletePanelView::OnNextButtonClick() {
    DENTWORK_PENDING("CompletePanelView::OnNextButtonClick");
}

void CompletePanelView::OnWatchAdRewardClick() {
    DENTWORK_PENDING("CompletePanelView::OnWatchAdRewardClick");
}

void CompletePanelView::SetPanelButtonInteractable(bool /*isNextInteractable*/,
                                                   bool /*isWatchAdInteractable*/) {
    DENTWORK_PENDING("CompletePanelView::SetPanelButtonInteractable");
}

void CompletePanelView::TextTweeenUpdate(dw::Text* /*valueText*/, float /*startValue*/, float /*endValue*/) {
    DENTWORK_PENDING("CompletePanelView::TextTweeenUpdate");
}

void CompletePanelView::OnRewardedAdClosed() {
    DENTWORK_PENDING("CompletePanelView::OnRewardedAdClosed");
}

void CompletePanelView::UpdateCashHud(int /*cashEarned*/) {
    DENTWORK_PENDING("CompletePanelView::UpdateCashHud");
}

dw::Routine CompletePanelView::ScatterRoutine(int /*updatedCash*/) {
    return DENTWORK_PENDING("CompletePanelView::ScatterRoutine");
}

glm::vec3 CompletePanelView::RandomPointInBox(glm::vec3 /*center*/, glm::vec3 /*size*/) {
    return DENTWORK_PENDING("CompletePanelView::RandomPointInBox");
}

void CompletePanelView::ResetCashPopImagesPosition() {
    DENTWORK_PENDING("CompletePanelView::ResetCashPopImagesPosition");
}

void CompletePanelView::Awake() {
    DENTWORK_PENDING("CompletePanelView::Awake");
}

}  // namespace Velmora::Dentwork::View
