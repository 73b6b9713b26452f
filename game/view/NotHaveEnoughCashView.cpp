#include "game/view/NotHaveEnoughCashView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void NotHaveEnoughCashView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("NotHaveEnoughCashView::SetViewActive");
}

void NotHaveEnoughCashView::OnWatchRewardAdClick() {
    DENTWORK_PENDING("NotHaveEnoughCashView::OnWatchRewardAdClick");
}

void NotHaveEnoughCashView::OnCloseClick() {
    DENTWORK_PENDING("NotHaveEnoughCashView::OnCloseClick");
}

void NotHaveEnoughCashView::OnRewardedAdClosed() {
    DENTWORK_PENDING("NotHaveEnoughCashView::OnRewardedAdClosed");
}

void NotHaveEnoughCashView::Awake() {
    DENTWORK_PENDING("NotHaveEnoughCashView::Awake");
}

void NotHaveEnoughCashView::Start() {
    DENTWORK_PENDING("NotHaveEnoughCashView::Start");
}

}  // namespace Velmora::Dentwork::View
