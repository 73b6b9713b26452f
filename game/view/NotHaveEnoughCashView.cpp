/*
 * Drives a popup that offers cash for a watched advertisement. Opening grows the panel, and the
 * end of that tween starts the timer that reveals the close button. A click on the watch button
 * requests the advertisement and subscribes one handler to its close; the handler pays if the
 * reward was earned, drops the subscription and hides the popup. The subscription id links click,
 * close and destruction, and it is 0 until a handler is first registered and again after a close
 * has been handled.
 */
#include "game/view/NotHaveEnoughCashView.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/view/HudView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {
// Seconds of each pop-in, the panel's and the close button's.
constexpr float kPopInTime = 0.3f;
}  // namespace

void NotHaveEnoughCashView::Awake() {
    adManager = Manager::AdManager::Instance();
    gameManager = Manager::GameManager::Instance();
    viewManager = ViewManager::Instance();
}

void NotHaveEnoughCashView::Start() {
    if (dw::GameObject* panel = PanelObj.Get())
        panel->transform()->SetLocalScale(glm::vec3(0.0f));
    if (dw::Button* close = CloseBtn.Get())
        close->transform()->SetLocalScale(glm::vec3(0.0f));
    // Without a game manager the amount keeps its initial 0, and the text below then shows "0".
    if (Manager::GameManager* game = gameManager.Get())
        rewardedAmount = game->GetRewardedCashAmount();
    if (dw::Text* amount = RewardedCashText.Get())
        amount->SetText(std::to_string(rewardedAmount));
}

void NotHaveEnoughCashView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    dw::GameObject* panel = PanelObj.Get();
    dw::Button* close = CloseBtn.Get();
    // A pop-in still under way (or its close button still waiting) belongs to an earlier opening.
    if (panel)
        dw::Tween::KillAll(*panel);
    if (close) {
        // The delayed reveal has the close button's object as its target, so this kill reaches it.
        // Left alone, a timer from an earlier opening could bring the button up too soon.
        dw::Tween::KillAll(*close->gameObject());
        close->gameObject()->SetActive(false);
    }
    // Both scales go back to 0 because the pop-in tweens grow from the current scale to 1; at full
    // size there would be nothing to see on the next opening.
    if (!isActive) {
        if (panel)
            panel->transform()->SetLocalScale(glm::vec3(0.0f));
        if (close)
            close->transform()->SetLocalScale(glm::vec3(0.0f));
        return;
    }
    if (panel) {
        // The tween may finish after the view is gone, so the callback holds a Ref and tests it
        // rather than keeping a bare pointer.
        dw::Ref<NotHaveEnoughCashView> self = this;
        dw::Tween::Scale(*panel->transform(), 1.0f, kPopInTime).SetEase(dw::Ease::OutBack).OnComplete([self] {
            if (NotHaveEnoughCashView* view = self.Get())
                view->ScheduleCloseButton();
        });
    }
    if (dw::Button* watch = RewardedCashBtn.Get())
        watch->SetInteractable(true);
}

void NotHaveEnoughCashView::ScheduleCloseButton() {
    dw::Button* close = CloseBtn.Get();
    if (!close)
        return;
    dw::Ref<dw::Button> button = close;
    // With the default delay the button appears about 1.8 s after opening, 0.3 s for the panel and
    // 1.5 s of waiting, and then takes another 0.3 s to grow.
    dw::Tween::DelayedCall(closeButtonDelayTime, [button] {
        dw::Button* b = button.Get();
        if (!b)
            return;
        b->gameObject()->SetActive(true);
        dw::Tween::Scale(*b->transform(), 1.0f, kPopInTime).SetEase(dw::Ease::OutBack);
    }).SetTarget(close->gameObject());
}

void NotHaveEnoughCashView::OnWatchRewardAdClick() {
    dw::Debug::Log("#Tegrin the rewarded --- SHow the AD");
    Manager::AdManager* ads = adManager.Get();
    if (ads) {
        ads->ShowRewardedAd();
        // One close pays once: a second click while an advertisement is pending keeps the one handler.
        if (!ads->OnRewardedClose.IsSubscribed(rewardedCloseSubscription)) {
            dw::Ref<NotHaveEnoughCashView> self = this;
            rewardedCloseSubscription = ads->OnRewardedClose.Subscribe(
                [self] {
                    if (NotHaveEnoughCashView* view = self.Get())
                        view->OnRewardedAdClosed();
                },
                this);
        }
    } else {
        dw::Debug::LogWarning("#Tegrin there is no ad manager to show a rewarded advertisement");
    }
    // The click is reported and its sound played whether or not there was an ad manager to ask.
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Rewareded_Click_CashAmount(rewardedAmount);
    if (Manager::AudioManager* audio = Manager::AudioManager::Instance())
        audio->PlayButtonClickSound();
}

void NotHaveEnoughCashView::OnCloseClick() {
    SetViewActive(false);
    if (Manager::AudioManager* audio = Manager::AudioManager::Instance())
        audio->PlayButtonClickSound();
}

void NotHaveEnoughCashView::OnRewardedAdClosed() {
    Manager::AdManager* ads = adManager.Get();
    Manager::GameManager* game = gameManager.Get();
    // Payment needs the ad manager's word that the reward was earned and a game manager to hold
    // the cash. With 120 in hand and 200 offered, the player ends up with 320, and the top bar
    // shows the figure read back from the game manager.
    if (ads && ads->IsRewardEarned() && game) {
        game->SetPlayerCash(game->PlayerCash() + rewardedAmount);
        if (HudView* hud = viewManager ? viewManager->hudView() : nullptr)
            hud->UpdateHudCashText(game->PlayerCash());
        dw::Debug::Log("Reward AD Closed and Reward is earned");
    } else {
        dw::Debug::Log("Reward AD Closed and Reward is NOT earned");
    }
    // The handler is dropped whether or not it paid, so the next click finds no live subscription
    // and registers a new one.
    if (ads)
        ads->OnRewardedClose.Unsubscribe(rewardedCloseSubscription);
    rewardedCloseSubscription = 0;
    SetViewActive(false);
}

void NotHaveEnoughCashView::OnDestroy() {
    // An advertisement may still be pending when the popup is destroyed; this takes its handler
    // off the ad manager's event.
    if (Manager::AdManager* ads = adManager.Get())
        ads->OnRewardedClose.Unsubscribe(rewardedCloseSubscription);
}

}  // namespace Velmora::Dentwork::View
