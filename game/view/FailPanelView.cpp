/*
 * Shows the result of a lost run and routes the player onward. The numeric SetViewActive overloads
 * fill the texts and then call the one-flag overload, which switches panel and top bar together;
 * the total is displayed but never credited here. Home and retry act at once through the game
 * manager, while skipping a level waits for the ad's close event. Hiding the panel drops that
 * waiting handler, so every way out through SetViewActive(false) also cancels a pending skip.
 */
#include "game/view/FailPanelView.h"

#include "engine/core/Debug.h"
#include "game/levels/LevelManager.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/GameManager.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/PanelSupport.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

void FailPanelView::Awake() {
    adManager = Manager::AdManager::Instance();
    viewManager = ViewManager::Instance();
}

// Can be called repeatedly: once the id is 0, further calls do nothing. OnRewardedAdClosed relies
// on this, since hiding the panel calls it a second time.
void FailPanelView::UnsubscribeRewardedClose() {
    if (adManager && rewardedCloseId != 0)
        adManager->OnRewardedClose.Unsubscribe(rewardedCloseId);
    rewardedCloseId = 0;
}

void FailPanelView::SetViewActive(int numberOfCurshedParts, int levelBounus, bool isActive) {
    if (isActive) {
        totalCash = PanelSupport::FillBreakdown(CrushedPartsCountText.Get(), CrushedPartsCashText.Get(),
                                                LevelBousCashText.Get(), numberOfCurshedParts, levelBounus);
        PanelSupport::ScheduleTotalCountUp(LevelCompleteCashText.Get(), totalCash);
    }
    SetViewActive(isActive);
}

void FailPanelView::SetViewActive(int levelCompleteTotalCash, bool isActive) {
    if (isActive) {
        totalCash = levelCompleteTotalCash;
        PanelSupport::ScheduleTotalCountUp(LevelCompleteCashText.Get(), totalCash);
    }
    SetViewActive(isActive);
}

void FailPanelView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    HudView* hud = viewManager ? viewManager->hudView() : nullptr;
    if (hud)
        hud->SetViewActive(isActive, false);
    if (!isActive) {
        // A hidden panel must not skip a level for a rewarded advertisement another screen shows.
        UnsubscribeRewardedClose();
        return;
    }
    // Read once per showing, so the skip button is enabled only if an ad is already loaded when
    // the panel opens.
    if (Watch_Ad_SkipLevel_Button)
        Watch_Ad_SkipLevel_Button->SetInteractable(adManager && adManager->IsRewardedAdLoaded());
    // Turns an unset button into a null reference instead of calling gameObject() on it, so the
    // step list below can be built with buttons missing.
    auto pieceOf = [](const dw::Ref<dw::Button>& button) {
        return button ? dw::Ref<dw::GameObject>(button->gameObject()) : dw::Ref<dw::GameObject>();
    };
    PanelSupport::PopInSteps(
        {{LevelPanelTittle},
         {LevelPanelGrid},
         {pieceOf(HomeButton), pieceOf(RetryButton), pieceOf(Watch_Ad_SkipLevel_Button)}},
        nullptr);
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Level_Fail(PanelSupport::SelectedLevelIndex());
}

void FailPanelView::OnHomeButtonClick() {
    // Hiding comes first because it also hides the top bar; done later, it would undo what
    // SetHomeScreen does to that bar.
    SetViewActive(false);
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->SetHomeScreen();
    PanelSupport::PlayClick();
}

void FailPanelView::OnRetryButtonClick() {
    dw::Debug::Log("#Tegrin On Next Buttom Click");
    SetViewActive(false);
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->RestartLevel();
    PanelSupport::PlayClick();
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Level_Retry(PanelSupport::SelectedLevelIndex());
}

// The press only shows the ad and registers for its close; the level is skipped in
// OnRewardedAdClosed. Unlike the doubled payout on the complete panel, the buttons stay as they
// are, so the subscription check alone prevents a double skip.
void FailPanelView::OnWatchAdSkipLevelClick() {
    dw::Debug::Log("#Tegrin On Watch Add Skip Level Click");
    if (adManager) {
        adManager->ShowRewardedAd();
        // One handler at a time: a second press before the close must not skip twice.
        if (rewardedCloseId == 0 || !adManager->OnRewardedClose.IsSubscribed(rewardedCloseId)) {
            rewardedCloseId = adManager->OnRewardedClose.Subscribe(
                [self = dw::Ref<FailPanelView>(this)] {
                    if (self)
                        self->OnRewardedAdClosed();
                },
                this);
        }
    }
    PanelSupport::PlayClick();
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Rewareded_Click_Skip_Level(PanelSupport::SelectedLevelIndex());
}

void FailPanelView::TextTweeenUpdate(dw::Text* valueText, float startValue, float endValue) {
    if (valueText)
        PanelSupport::CountUp(*valueText, startValue, endValue);
}

void FailPanelView::OnRewardedAdClosed() {
    // The result is kept in a local because it is needed twice: for the unlocking here and, after
    // the panel has closed, for opening the level map. A missing ad manager counts as not earned.
    const bool earned = adManager && adManager->IsRewardEarned();
    if (earned) {
        dw::Debug::Log("Reward AD Closed and Reward is earned");
        // Unlocking comes before the level map is opened at the end, so the map opens with the new
        // level already unlocked. The loaded level and the run's view are cleared away in between.
        if (Levels::Manager::LevelManager* levels = Levels::Manager::LevelManager::Instance())
            levels->SetNextLevelUnlock();
        if (Manager::GameManager* game = Manager::GameManager::Instance())
            game->DestroyLoadedLevelObject();
        if (GamePlayView* gamePlay = viewManager ? viewManager->gamePlayView() : nullptr)
            gamePlay->SetViewActive(false);
    } else {
        dw::Debug::Log("Reward AD Closed and Reward is NOT earned");
    }
    UnsubscribeRewardedClose();
    // Also turns the top bar off, which is why the earned path shows it again only after this
    // line, this time with its back button. Without a reward the method ends with panel and bar
    // hidden.
    SetViewActive(false);
    if (!earned)
        return;
    if (HudView* hud = viewManager ? viewManager->hudView() : nullptr)
        hud->SetViewActive(true, true);
    if (ModeSelectionView* modes = viewManager ? viewManager->modeSelectionView() : nullptr)
        modes->OnTrailsModeClick();
}

void FailPanelView::OnReplayClick() {
    PanelSupport::PlayClick();
    PanelSupport::PlayReplay(*gameObject());
}

}  // namespace Velmora::Dentwork::View
