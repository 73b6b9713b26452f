#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/generic/Singleton.h"

namespace dw {
class InterstitialAd;
class RewardedAd;
class RequestConfiguration;
struct AdError;
struct AdReward;
}  // namespace dw

namespace Velmora::Dentwork::Manager {

/// The one place that talks to the advertising SDK: keeps an interstitial and a rewarded
/// advertisement loaded, shows them on request, reloads them after each show, and turns the SDK's
/// events into flags and two close events.
class AdManager : public Generic::Singleton<AdManager> {
public:
    /// The callback type of OnRewardedClose.
    using RewardedCloseAction = std::function<void()>;
    /// The callback type of OnInterstitialClose.
    using InterstitialCloseAction = std::function<void()>;

    AdManager();
    ~AdManager() override;

    /// Requests an interstitial and a rewarded advertisement.
    void Start() override;

    /// Shows the interstitial when loaded; in every case reloads it 7 s later.
    void ShowInterstitialAd();
    /// Clears the reward flags and shows the rewarded advertisement when loaded; in every case
    /// reloads it 3 s later.
    void ShowRewardedAd();
    /// Whether the current interstitial reports loaded.
    bool IsInterstitialLoaded() const;
    /// Whether the current rewarded advertisement reports loaded.
    bool IsRewardedAdLoaded() const;
    /// The user earned the reward of the rewarded advertisement now or last shown.
    bool IsRewardEarned() const { return isRewardEarned; }
    /// The rewarded advertisement was closed.
    bool IsRewardedClosed() const { return isRewardedClosed; }
    /// The interstitial was closed.
    bool IsInterstitialClosed() const { return isInterstitialClosed; }
    /// Whether the reward had been earned when the rewarded advertisement closed.
    bool IsEarnedRewardOnClosed() const { return isEarnedRewardOnClosed; }
    /// Clears isRewardEarned, isRewardedClosed and isEarnedRewardOnClosed.
    void SetRewardBooleanFalse();
    /// Clears isInterstitialClosed.
    void SetInterBooleanFalse();

    /// Initialises the advertising SDK.
    void Init();
    /// Creates a new interstitial for the unit id in use and loads it.
    void LoadAd();
    /// Creates a new rewarded advertisement for the unit id in use and loads it.
    void LoadRewardedAd();
    /// Once only: initialises the SDK and loads both advertisements 3 s later.
    void InitializeAndLoadAds();
    /// Waits `waitTime` seconds of game time, then LoadInitAds().
    dw::Routine WaitAndLoadAd(float waitTime);
    /// Loads each advertisement kind that is not loaded.
    void LoadInitAds();
    /// Hands the SDK a request configuration whose test devices are testDeviceId alone.
    void ConfigTestDevices();

    /// Interstitial loaded.
    void HandleOnAdLoaded();
    /// Interstitial failed to load; the load is tried again after the retry wait.
    void HandleOnAdFailedToLoad(const dw::AdError& error);
    /// Interstitial opening.
    void HandleOnAdOpened();
    /// Interstitial closed: sets the flag and raises OnInterstitialClose.
    void HandleOnAdClosed();
    /// The user left the application from the interstitial.
    void HandleOnAdLeavingApplication();
    /// Rewarded advertisement loaded.
    void HandleRewardedAdLoaded();
    /// Rewarded advertisement failed to load; the load is tried again after the retry wait.
    void HandleRewardedAdFailedToLoad(const dw::AdError& error);
    /// Rewarded advertisement opening: clears the reward flags.
    void HandleRewardedAdOpening();
    /// Rewarded advertisement failed to show.
    void HandleRewardedAdFailedToShow(const dw::AdError& error);
    /// The user earned the reward.
    void HandleUserEarnedReward(const dw::AdReward& reward);
    /// Rewarded advertisement closed: sets the flags, raises OnRewardedClose, clears them 2 s later.
    void HandleRewardedAdClosed();

    /// The current interstitial, null before the first load request.
    const dw::InterstitialAd* CurrentInterstitial() const { return interstitial.get(); }
    /// The current rewarded advertisement, null before the first load request.
    const dw::RewardedAd* CurrentRewardedAd() const { return rewardedAd.get(); }
    /// The request configuration handed to the SDK, null until ConfigTestDevices runs.
    const dw::RequestConfiguration* CurrentRequestConfiguration() const { return requestConfiguration.get(); }

    /// Set once by InitializeAndLoadAds.
    bool IsAdInitialized() const { return isAdInitialized; }
    /// Sets IsAdInitialized.
    void SetIsAdInitialized(bool value) { isAdInitialized = value; }

    /// Raised when a rewarded advertisement closes; subscribers read IsRewardEarned() inside.
    dw::Event<> OnRewardedClose;
    /// Raised when an interstitial closes.
    dw::Event<> OnInterstitialClose;

    template <class V>
    void Reflect(V& v) {
        Singleton<AdManager>::Reflect(v);
        v("isTesting", isTesting);
        v("Android_App_ID", Android_App_ID);
        v("Ios_App_ID", Ios_App_ID);
        v("interstitialAndroidAdId", interstitialAndroidAdId);
        v("interstitialIosAdId", interstitialIosAdId);
        v("RewardedVideoAndroidAdId", RewardedVideoAndroidAdId);
        v("RewardedVideoIosAdId", RewardedVideoIosAdId);
        v("testDeviceId", testDeviceId);
        v("loadRetryWaitSeconds", loadRetryWaitSeconds);
        v("loadRetryMaxWaitSeconds", loadRetryMaxWaitSeconds);
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// Use the SDK's published test unit ids instead of the real ones (content).
    bool isTesting = false;
    /// The advertising app id for Android, a setting of the build.
    std::string Android_App_ID;
    /// The advertising app id for iOS, a setting of the build.
    std::string Ios_App_ID = "Put Here IOS Ap ID";
    /// Interstitial unit ids (content).
    std::string interstitialAndroidAdId;
    std::string interstitialIosAdId;
    /// Rewarded unit ids (content).
    std::string RewardedVideoAndroidAdId;
    std::string RewardedVideoIosAdId;
    /// The reward of the rewarded advertisement now or last shown was earned.
    bool isRewardEarned = false;
    /// The rewarded advertisement was closed.
    bool isRewardedClosed = false;
    /// The interstitial was closed.
    bool isInterstitialClosed = false;
    /// Copy of isRewardEarned taken when the rewarded advertisement closed.
    bool isEarnedRewardOnClosed = false;
    /// The current interstitial; none until the first load request, replaced at every one. Shared
    /// with the SDK, which keeps a shown advertisement alive until it closes.
    std::shared_ptr<dw::InterstitialAd> interstitial;
    /// The current rewarded advertisement; as interstitial.
    std::shared_ptr<dw::RewardedAd> rewardedAd;
    /// Backing of IsAdInitialized.
    bool isAdInitialized = false;
    /// The test-device id, a 36-character GUID, a setting of the build.
    std::string testDeviceId = "00000000-0000-0000-0000-000000000000";
    /// The request configuration; none until ConfigTestDevices runs.
    std::shared_ptr<dw::RequestConfiguration> requestConfiguration;
    /// Seconds of game time before a failed load is tried again; doubles with each failure in a
    /// row of the same kind (content).
    float loadRetryWaitSeconds = 7.0f;
    /// The longest wait between two tries of a failing load, in seconds (content).
    float loadRetryMaxWaitSeconds = 120.0f;

    /// Starts `routine` on this manager; dropped with a warning while the manager is inactive.
    dw::RoutineId Schedule(dw::Routine routine);
    /// Runs `operation` on this manager after `seconds` of game time; stops with the manager.
    dw::Routine CallAfter(float seconds, void (AdManager::*operation)());
    /// Tries a failed load again after the retry wait, unless a newer object is loading by then.
    dw::Routine RetryFailedLoad(float seconds, bool rewarded);
    /// The wait before the next try after `failuresInARow` failed loads.
    float RetryWait(int failuresInARow) const;

    /// Failed loads in a row, per kind; a successful load resets them.
    int interstitialFailuresInARow = 0;
    int rewardedFailuresInARow = 0;
    /// The waiting retry of each kind (0 when none).
    dw::RoutineId interstitialRetry = 0;
    dw::RoutineId rewardedRetry = 0;
    /// The pending clear of the reward flags after a rewarded close (0 when none); a newer
    /// rewarded advertisement opening cancels it so that it cannot wipe that one's reward.
    dw::RoutineId pendingRewardFlagsClear = 0;
};

}  // namespace Velmora::Dentwork::Manager
