/*
 * Presents the result of a won run and pays it out. Two SetViewActive overloads fix totalCash and
 * start its count-up, then pass on to the one-flag overload, which shows or hides panel and top
 * bar together. Next pays totalCash directly; the watch-ad button stores double that sum and waits
 * for the ad's close event before paying. Both routes meet in PopMultiCashAnimation, whose routine
 * moves the cash images, credits the player and then leaves for the level map. Awake has to run
 * first, because the manager handles used throughout are filled there.
 */
#include "game/view/CompletePanelView.h"

#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/GameManager.h"
#include "game/view/HudView.h"
#include "game/view/PanelSupport.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kScatterGap = 0.2f;      // seconds between two cash images springing out
constexpr float kFlyGap = 0.1f;          // seconds between two cash images flying home
constexpr float kFlySeconds = 1.0f;      // each image's flight, out and home
constexpr float kCashBoxBounce = 1.2f;   // the cash box's scale at the top of its bounce
constexpr float kCashBoxSeconds = 1.0f;  // the cash box's bounce

}  // namespace

void CompletePanelView::Awake() {
    adManager = Manager::AdManager::Instance();
    gameManager = Manager::GameManager::Instance();
    viewManager = ViewManager::Instance();
}

// Looked up again on each call instead of being kept, so callers get the registry's current top
// bar and must test the result for null.
HudView* CompletePanelView::Hud() {
    return viewManager ? viewManager->hudView() : nullptr;
}

// The total is fixed before the panel is shown, because both pay buttons read totalCash later. For
// example, 4 parts with a level bonus of 250 give 4 * 50 + 250 = 450. On hiding, the two numbers
// are ignored and the old total stays.
void CompletePanelView::SetViewActive(int numberOfCurshedParts, int levelBounus, bool isActive) {
    if (isActive) {
        totalCash = PanelSupport::FillBreakdown(CrushedPartsCountText.Get(), CrushedPartsCashText.Get(),
                                                LevelBousCashText.Get(), numberOfCurshedParts, levelBounus);
        PanelSupport::ScheduleTotalCountUp(LevelCompleteCashText.Get(), totalCash);
    }
    SetViewActive(isActive);
}

// Takes a finished total and leaves the breakdown texts as they are. Mind the overloads: a call
// with a single int would convert to bool and pick the plain show/hide version.
void CompletePanelView::SetViewActive(int levelCompleteTotalCash, bool isActive) {
    if (isActive) {
        totalCash = levelCompleteTotalCash;
        PanelSupport::ScheduleTotalCountUp(LevelCompleteCashText.Get(), totalCash);
    }
    SetViewActive(isActive);
}

void CompletePanelView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (HudView* hud = Hud())
        hud->SetViewActive(isActive, false);
    if (!isActive) {
        // A hidden panel must not pay for a rewarded advertisement another screen shows later.
        if (adManager && rewardedCloseId != 0)
            adManager->OnRewardedClose.Unsubscribe(rewardedCloseId);
        // Zero means that no handler is subscribed; OnWatchAdRewardClick tests for it before
        // subscribing again.
        rewardedCloseId = 0;
        return;
    }
    // Each showing gives the next button back, since a payout leaves both buttons disabled. The ad
    // button depends on an ad being loaded at this moment; it is not updated here if one loads
    // later.
    SetPanelButtonInteractable(true, adManager && adManager->IsRewardedAdLoaded());
    dw::Ref<dw::GameObject> next = NextButton ? NextButton->gameObject() : nullptr;
    dw::Ref<dw::GameObject> watchAd = Watch_Ad_2x_Button ? Watch_Ad_2x_Button->gameObject() : nullptr;
    // Title first, then the breakdown, then both buttons as one step; a missing button goes in as
    // a null entry. The callback puts the cash images back at the total icon, from where the next
    // payout scatters them.
    PanelSupport::PopInSteps({{LevelPanelTittle}, {LevelPanelGrid}, {next, watchAd}},
                             [self = dw::Ref<CompletePanelView>(this)] {
                                 if (self)
                                     self->ResetCashPopImagesPosition();
                             });
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Level_Complete(PanelSupport::SelectedLevelIndex());
}

void CompletePanelView::PopMultiCashAnimation(int updatedCash) {
    StartRoutine(ScatterRoutine(updatedCash));
}

void CompletePanelView::OnNextButtonClick() {
    PopMultiCashAnimation(totalCash);
    // Both buttons go dead as soon as the payout starts, so neither a second press nor the ad
    // route can pay the same run again.
    SetPanelButtonInteractable(false, false);
    PanelSupport::PlayClick();
}

void CompletePanelView::OnWatchAdRewardClick() {
    // The doubled sum is fixed at the press, so the close handler does not depend on totalCash
    // staying the same: a total of 450 stores 900.
    rewardedAmount = 2 * totalCash;
    if (adManager) {
        adManager->ShowRewardedAd();
        // One handler at a time: a second press before the close must not pay twice.
        if (rewardedCloseId == 0 || !adManager->OnRewardedClose.IsSubscribed(rewardedCloseId)) {
            rewardedCloseId = adManager->OnRewardedClose.Subscribe(
                [self = dw::Ref<CompletePanelView>(this)] {
                    if (self)
                        self->OnRewardedAdClosed();
                },
                this);
        }
    }
    if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
        analytics->Rewareded_Click_2x_Cash(PanelSupport::SelectedLevelIndex());
    if (Watch_Ad_2x_Button && Watch_Ad_2x_Button->interactable())
        SetPanelButtonInteractable(false, false);
    PanelSupport::PlayClick();
}

void CompletePanelView::SetPanelButtonInteractable(bool isNextInteractable, bool isWatchAdInteractable) {
    if (NextButton)
        NextButton->SetInteractable(isNextInteractable);
    if (Watch_Ad_2x_Button)
        Watch_Ad_2x_Button->SetInteractable(isWatchAdInteractable);
}

void CompletePanelView::TextTweeenUpdate(dw::Text* valueText, float startValue, float endValue) {
    if (valueText)
        PanelSupport::CountUp(*valueText, startValue, endValue);
}

// An earned reward leaves the buttons disabled, because the payout ends by opening the level map.
// Otherwise the player gets the next button back and can still collect the plain total; the ad
// button returns only if another ad is loaded.
void CompletePanelView::OnRewardedAdClosed() {
    if (adManager && adManager->IsRewardEarned()) {
        PopMultiCashAnimation(rewardedAmount);
        dw::Debug::Log("Reward AD Closed and Reward is earned");
    } else {
        dw::Debug::Log("Reward AD Closed and Reward is NOT earned");
        SetPanelButtonInteractable(true, adManager && adManager->IsRewardedAdLoaded());
    }
    if (adManager)
        adManager->OnRewardedClose.Unsubscribe(rewardedCloseId);
    // Clearing the id lets the next press of the ad button subscribe a new handler.
    rewardedCloseId = 0;
}

// The new sum is stored before the top bar is told, so the bar counts to the balance that includes
// the payout: 1000 plus 450 is passed on as 1450. Without a game manager nothing is paid or shown.
void CompletePanelView::UpdateCashHud(int cashEarned) {
    if (!gameManager)
        return;
    gameManager->SetPlayerCash(gameManager->PlayerCash() + cashEarned);
    if (HudView* hud = Hud())
        hud->UpdateHudCashText(gameManager->PlayerCash());
}

// Runs in two passes over the same images, then pays. The waits set the length: 5 images take 5 *
// 0.2 s to scatter and 5 * 0.1 s to send home, so the cash is credited after about 1.5 s, right
// after the last homeward flight starts.
dw::Routine CompletePanelView::ScatterRoutine(int updatedCash) {
    // The images of this payout; the list may change in content while the routine waits.
    const std::vector<dw::Ref<dw::UiImage>> images = CashPopImages;
    for (const dw::Ref<dw::UiImage>& image : images) {
        glm::vec3 landing(0.0f);
        if (CashPopAreaRect) {
            const glm::vec2 size = CashPopAreaRect->rect().size;
            landing = RandomPointInBox(CashPopAreaRect->position(), glm::vec3(size.x, size.y, 0.0f));
        }
        co_await dw::Seconds(kScatterGap);
        // The check follows the wait because an image can disappear during it; a missing one still
        // takes up its time slot, which keeps the rhythm of the others.
        if (!image)
            continue;
        image->gameObject()->SetActive(true);
        dw::Transform& t = *image->transform();
        // Only x and y come from the landing point; the image keeps its own depth.
        dw::Tween::Move(t, glm::vec3(landing.x, landing.y, t.position().z), kFlySeconds)
            .SetEase(dw::Ease::OutSine);
    }
    for (const dw::Ref<dw::UiImage>& image : images) {
        HudView* hud = Hud();
        if (dw::UiImage* box = hud ? hud->HudCashHolder() : nullptr) {
            dw::Ref<dw::Transform> boxTransform(box->transform());
            // The bounce is started once per image, and each one puts the scale back to 1 when it
            // completes, so the box does not stay enlarged.
            dw::Tween::Scale(*boxTransform, kCashBoxBounce, kCashBoxSeconds)
                .SetEase(dw::Ease::OutBounce)
                .OnComplete([boxTransform] {
                    if (boxTransform)
                        boxTransform->SetLocalScale(glm::vec3(1.0f));
                });
        }
        co_await dw::Seconds(kFlyGap);
        // The top bar is fetched again because the pointer from before the wait may no longer be
        // valid.
        hud = Hud();
        if (!image || !hud)
            continue;
        dw::Tween::Move(*image->transform(), hud->GetHudCashIconPosition(), kFlySeconds)
            .SetEase(dw::Ease::OutSine);
    }
    UpdateCashHud(updatedCash);
    if (gameManager)
        gameManager->SetTrailModeLevelScreen();
}

// Each axis draws r from 0 up to 1 and shifts it by a half, so a width of 400 gives offsets from
// -200 to 200. A zero size, as the caller passes for z, keeps the centre's value.
glm::vec3 CompletePanelView::RandomPointInBox(glm::vec3 center, glm::vec3 size) {
    // A fixed seed keeps runs under the fixed clock repeatable.
    static std::mt19937 generator(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Three separate statements fix the order of the draws; as function arguments they could be
    // evaluated in any order, and the sequence would no longer be repeatable across compilers.
    const float r1 = unit(generator);
    const float r2 = unit(generator);
    const float r3 = unit(generator);
    return center + glm::vec3(size.x * (r1 - 0.5f), size.y * (r2 - 0.5f), size.z * (r3 - 0.5f));
}

void CompletePanelView::ResetCashPopImagesPosition() {
    if (!TotalCashIcon)
        return;
    const glm::vec3 home = TotalCashIcon->transform()->position();
    for (const dw::Ref<dw::UiImage>& image : CashPopImages) {
        if (image)
            image->transform()->SetPosition(home);
    }
}

void CompletePanelView::OnReplayClick() {
    PanelSupport::PlayClick();
    PanelSupport::PlayReplay(*gameObject());
}

}  // namespace Velmora::Dentwork::View
