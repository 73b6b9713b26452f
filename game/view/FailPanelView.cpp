#include "game/view/FailPanelView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void FailPanelView::SetViewActive(int /*numberOfCurshedParts*/, int /*levelBounus*/, bool /*isActive*/) {
    DENTWORK_PENDING("FailPanelView::SetViewActive");
}

void FailPanelView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("FailPanelView::SetViewActive");
}

void FailPanelView::SetViewActive(int /*levelCompleteTotalCash*/, bool /*isActive*/) {
    DENTWORK_PENDING("FailPanelView::SetViewActive");
}

void FailPanelView::OnHomeButtonClick() {
    DENTWORK_PENDING("FailPanelView::OnHomeButtonClick");
}

void FailPanelView::OnRetryButtonClick() {
    DENTWORK_PENDING("FailPanelView::OnRetryButtonClick");
}

void FailPanelView::OnWatchAdSkipLevelClick() {
    DENTWORK_PENDING("FailPanelView::OnWatchAdSkipLevelClick");
}

void FailPanelView::TextTweeenUpdate(dw::Text* /*valueText*/, float /*startValue*/, float /*endValue*/) {
    DENTWORK_PENDING("FailPanelView::TextTweeenUpdate");
}

void FailPanelView::OnRewardedAdClosed() {
    DENTWORK_PENDING("FailPanelView::OnRewardedAdClosed");
}

void FailPanelView::Awake() {
    DENTWORK_PENDING("FailPanelView::Awake");
}

}  // namespace Velmora::Dentwork::View
