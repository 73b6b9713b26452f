/*
 * Holds one interstitial and one rewarded advertisement, and replaces the object at each load
 * instead of reusing it. A load creates the object, subscribes the handlers and then sends the
 * request; the handlers turn the outcome into flags, close events or a delayed retry. Timed steps
 * run as routines started through Schedule, which refuses them while the manager is inactive. A
 * show request is followed by a fresh load whether or not something was shown, and a failed load
 * by a retry whose wait grows with the failures in a row.
 */
#include "game/manager/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdError.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdReward.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Debug.h"
#include "engine/core/FloatText.h"

namespace Velmora::Dentwork::Manager {

namespace {

// Seconds between a show request and the fresh load that follows it.
constexpr float kInterstitialReloadDelay = 7.0f;
constexpr float kRewardedReloadDelay = 3.0f;
// Seconds a closed rewarded advertisement's flags stay readable.
constexpr float kRewardFlagsLifetime = 2.0f;
// Wait before the first load of InitializeAndLoadAds.
constexpr float kInitialLoadWait = 3.0f;

// The shortest text that reads back as `value` ("1", "2.5"), as the reward amount is logged.
std::string AmountText(double value) {
    return dw::ShortestText(value);
}

// An advertisement event handler that reaches `manager` through a checked handle: an
// advertisement still on screen may report after the manager is gone.
template <class... Args>
auto Forward(AdManager* manager, void (AdManager::*handler)(Args...)) {
    return [self = dw::Ref<AdManager>(manager), handler](Args... args) {
        if (AdManager* target = self.Get())
            (target->*handler)(args...);
    };
}

}  // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::InternalInit() {
    Init();
}

void AdManager::Start() {
    LoadAd();
    LoadRewardedAd();
}

void AdManager::ShowInterstitialAd() {
    if (IsInterstitialLoaded())
        interstitial->Show();
    // Sits outside the condition, so a request that found nothing loaded still leads to a new
    // load. The wait counts from the request, not from the close.
    Schedule(CallAfter(kInterstitialReloadDelay, &AdManager::LoadAd));
}

void AdManager::ShowRewardedAd() {
    if (IsRewardedAdLoaded()) {
        // Cleared before Show so that flags left by an earlier advertisement cannot be taken for
        // this one's result.
        SetRewardBooleanFalse();
        rewardedAd->Show();
    }
    Schedule(CallAfter(kRewardedReloadDelay, &AdManager::LoadRewardedAd));
}

bool AdManager::IsInterstitialLoaded() const {
    return interstitial && interstitial->IsLoaded();
}

bool AdManager::IsRewardedAdLoaded() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdManager::SetRewardBooleanFalse() {
    isRewardEarned = false;
    isRewardedClosed = false;
    isEarnedRewardOnClosed = false;
}

void AdManager::SetInterBooleanFalse() {
    isInterstitialClosed = false;
}

void AdManager::Init() {
    dw::MobileAds::Initialize(Android_App_ID, [] {});
}

void AdManager::LoadAd() {
    // The unit id is chosen at each load, so a change of isTesting affects the next object and not
    // the current one.
    const std::string unitId = isTesting ? dw::MobileAds::kTestInterstitialUnitId : interstitialAndroidAdId;
    interstitial = std::make_shared<dw::InterstitialAd>(unitId);
    // The handlers are attached before the request goes out; an outcome reported during the LoadAd
    // call would otherwise be missed.
    interstitial->OnAdLoaded.Subscribe(Forward(this, &AdManager::HandleOnAdLoaded));
    interstitial->OnAdFailedToLoad.Subscribe(Forward(this, &AdManager::HandleOnAdFailedToLoad));
    interstitial->OnAdOpening.Subscribe(Forward(this, &AdManager::HandleOnAdOpened));
    interstitial->OnAdClosed.Subscribe(Forward(this, &AdManager::HandleOnAdClosed));
    interstitial->LoadAd(dw::AdRequest{});
}

// Follows the same steps as LoadAd, with two more events: a failure to show and the earned reward.
// The failure count lives in the manager, not in the advertisement, so it carries over to the new
// object.
void AdManager::LoadRewardedAd() {
    const std::string unitId = isTesting ? dw::MobileAds::kTestRewardedUnitId : RewardedVideoAndroidAdId;
    rewardedAd = std::make_shared<dw::RewardedAd>(unitId);
    rewardedAd->OnAdLoaded.Subscribe(Forward(this, &AdManager::HandleRewardedAdLoaded));
    rewardedAd->OnAdFailedToLoad.Subscribe(Forward(this, &AdManager::HandleRewardedAdFailedToLoad));
    rewardedAd->OnAdOpening.Subscribe(Forward(this, &AdManager::HandleRewardedAdOpening));
    rewardedAd->OnAdFailedToShow.Subscribe(Forward(this, &AdManager::HandleRewardedAdFailedToShow));
    rewardedAd->OnUserEarnedReward.Subscribe(Forward(this, &AdManager::HandleUserEarnedReward));
    rewardedAd->OnAdClosed.Subscribe(Forward(this, &AdManager::HandleRewardedAdClosed));
    rewardedAd->LoadAd(dw::AdRequest{});
}

void AdManager::InitializeAndLoadAds() {
    if (IsAdInitialized())
        return;
    // Raised before the loads are scheduled, so a second call returns at once even during the
    // wait. Passing false to SetIsAdInitialized lets the method run again.
    SetIsAdInitialized(true);
    dw::MobileAds::Initialize(Android_App_ID, [] {});
    Schedule(WaitAndLoadAd(kInitialLoadWait));
}

dw::Routine AdManager::WaitAndLoadAd(float waitTime) {
    co_await dw::Seconds(waitTime);
    LoadInitAds();
}

// Checks the kinds separately, so one that Start has already brought in is kept and only the other
// is requested.
void AdManager::LoadInitAds() {
    if (!IsInterstitialLoaded())
        LoadAd();
    if (!IsRewardedAdLoaded())
        LoadRewardedAd();
}

void AdManager::ConfigTestDevices() {
    requestConfiguration = std::make_shared<dw::RequestConfiguration>();
    requestConfiguration->SetTestDeviceIds({testDeviceId});
    dw::MobileAds::SetRequestConfiguration(*requestConfiguration);
}

void AdManager::HandleOnAdLoaded() {
    // A success ends the streak, so the next failure starts again from the shortest wait.
    interstitialFailuresInARow = 0;
    isInterstitialClosed = false;
}

void AdManager::HandleOnAdFailedToLoad(const dw::AdError& error) {
    // Without a retry the run monitor would never ask again: it only shows a loaded interstitial.
    const float wait = RetryWait(++interstitialFailuresInARow);
    dw::Debug::Log("#Tegrin Interstitial failed to load (" + error.GetMessage() + "); trying again in " +
                   AmountText(wait) + " s");
    // At most one retry per kind is waiting: the older one is stopped before its id is
    // overwritten.
    StopRoutine(interstitialRetry);
    interstitialRetry = Schedule(RetryFailedLoad(wait, false));
}

void AdManager::HandleOnAdOpened() {
    isInterstitialClosed = false;
}

void AdManager::HandleOnAdClosed() {
    isInterstitialClosed = true;
    if (OnInterstitialClose.Count() > 0)
        OnInterstitialClose.Invoke();
}

void AdManager::HandleOnAdLeavingApplication() {
    // Nothing to do.
}

void AdManager::HandleRewardedAdLoaded() {
    rewardedFailuresInARow = 0;
    dw::Debug::Log("HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad(const dw::AdError& error) {
    // The panels enable their advertisement buttons only when one is loaded, so a failure must
    // not leave them off for the rest of the session.
    const float wait = RetryWait(++rewardedFailuresInARow);
    dw::Debug::Log("#Tegrin Rewarded ad failed to load (" + error.GetMessage() + "); trying again in " +
                   AmountText(wait) + " s");
    StopRoutine(rewardedRetry);
    rewardedRetry = Schedule(RetryFailedLoad(wait, true));
}

void AdManager::HandleRewardedAdOpening() {
    dw::Debug::Log("HandleRewardedAdOpening event received");
    // The clear left by the previous close must not wipe this advertisement's reward.
    StopRoutine(pendingRewardFlagsClear);
    pendingRewardFlagsClear = 0;
    isEarnedRewardOnClosed = false;
    isRewardEarned = false;
    isRewardedClosed = false;
}

void AdManager::HandleRewardedAdFailedToShow(const dw::AdError& error) {
    dw::Debug::Log("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage());
}

void AdManager::HandleUserEarnedReward(const dw::AdReward& reward) {
    // Only records the reward; isEarnedRewardOnClosed follows when the advertisement closes.
    isRewardEarned = true;
    dw::Debug::Log("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " +
                   reward.type);
}

void AdManager::HandleRewardedAdClosed() {
    dw::Debug::Log("HandleRewardedAdClosed event received");
    isRewardedClosed = true;
    // Copied before the event is raised, so subscribers find the flags settled. A reward reported
    // after this point would set isRewardEarned but leave the copy false.
    isEarnedRewardOnClosed = isRewardEarned;
    dw::Debug::Log("#Tegrin Rewarded ad closed, telling the subscribers");
    if (OnRewardedClose.Count() > 0)
        OnRewardedClose.Invoke();
    // Restarts the clock, so the flags stay readable for the full 2 s after the latest close. The
    // clear is scheduled after the subscribers have run.
    StopRoutine(pendingRewardFlagsClear);
    pendingRewardFlagsClear = Schedule(CallAfter(kRewardFlagsLifetime, &AdManager::SetRewardBooleanFalse));
}

// Returns the id of the started routine, or 0 when it was dropped, which the id fields read as
// none waiting. The game object is tested for null before its active state is asked for.
dw::RoutineId AdManager::Schedule(dw::Routine routine) {
    // Events reach this manager whatever its state, and a subscriber may have switched it off.
    if (isDestroying() || !gameObject() || !gameObject()->activeInHierarchy()) {
        dw::Debug::LogWarning("#Tegrin AdManager is inactive; a timed ad call was dropped");
        return 0;
    }
    return StartRoutine(std::move(routine));
}

// The suspended routine holds copies of its arguments but only a pointer to the manager, so it
// must not outlive it; it is therefore started on the manager itself.
dw::Routine AdManager::CallAfter(float seconds, void (AdManager::*operation)()) {
    co_await dw::Seconds(seconds);
    (this->*operation)();
}

dw::Routine AdManager::RetryFailedLoad(float seconds, bool rewarded) {
    co_await dw::Seconds(seconds);
    // A show request may have started a newer load meanwhile; that one stands.
    if (rewarded) {
        // Reset before the load below: a failure reported during that load stores a new retry id
        // here, which a later reset would wipe.
        rewardedRetry = 0;
        // Only an object still in the failed state is replaced; one in another state is kept.
        if (rewardedAd && rewardedAd->state() == dw::FullScreenAd::State::FailedToLoad)
            LoadRewardedAd();
    } else {
        interstitialRetry = 0;
        if (interstitial && interstitial->state() == dw::FullScreenAd::State::FailedToLoad)
            LoadAd();
    }
}

float AdManager::RetryWait(int failuresInARow) const {
    // The first failure gives 0 doublings and so the base wait. The upper bound of 16 keeps the
    // factor at 65536 or less however long the streak gets.
    const int doublings = std::clamp(failuresInARow - 1, 0, 16);
    // With the default 7 s and 120 s, failures 1 to 5 wait 7, 14, 28, 56 and 112 s; the sixth
    // would reach 224 s and is held at 120 s.
    return std::min(loadRetryWaitSeconds * std::exp2(static_cast<float>(doublings)), loadRetryMaxWaitSeconds);
}

}  // namespace Velmora::Dentwork::Manager
