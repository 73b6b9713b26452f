/*
 * Simulates an ad network with timers that Tick advances. A request waits in a list until its
 * latency has passed, and a shown advertisement stays in showing_ until it is closed, cancelled or
 * shut down. Outcomes are not delivered directly but posted to the module as closures that hold a
 * shared pointer, which keeps the advertisement alive until its report runs.
 */
#include "engine/ads/HouseAdProvider.h"

#include <algorithm>
#include <utility>

#include "engine/ads/AdsModule.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Debug.h"

namespace dw {

namespace {

// The two test unit ids get an extra first line, so a test rewarded advertisement reads "Test ad"
// above the usual rewarded title.
std::string TitleFor(const FullScreenAd& ad) {
    const bool test = ad.adUnitId() == MobileAds::kTestInterstitialUnitId ||
                      ad.adUnitId() == MobileAds::kTestRewardedUnitId;
    std::string title =
        ad.format() == AdFormat::Rewarded ? "Watch to the end for your reward" : "Dentwork: wreck them all";
    return test ? "Test ad\n" + title : title;
}

}  // namespace

HouseAdProvider::HouseAdProvider(AdsModule& module) : module_(module) {}

HouseAdProvider::~HouseAdProvider() = default;

void HouseAdProvider::Load(const std::shared_ptr<FullScreenAd>& ad) {
    // Only a weak reference is stored, so a waiting request does not keep its advertisement alive.
    // A negative latency counts as zero, and the result then comes with the next Tick, not from
    // inside this call.
    loads_.push_back({ad, std::max(0.0, static_cast<double>(settings.latencySeconds))});
}

void HouseAdProvider::Show(const std::shared_ptr<FullScreenAd>& ad) {
    // This path leaves showing_ and the overlay untouched, so a failed show needs no Close.
    if (settings.failToShow) {
        module_.Post([ad] {
            ad->DeliverFailedToShow({AdError::kShowFailed, "The house ad could not be shown"});
        });
        return;
    }
    showing_ = ad;
    secondsLeft_ = std::max(0.0, static_cast<double>(settings.countdownSeconds));
    countdownDone_ = false;
    overlay_ = std::make_unique<HouseAdOverlay>(ad->format(), TitleFor(*ad), [this] { Close(); });
    // A countdown of zero is shown as a tiny positive time. The text then reads 1 and the close
    // button stays hidden until Tick ends the countdown and posts any reward.
    overlay_->SetSecondsLeft(secondsLeft_ > 0.0 ? secondsLeft_ : 1e-3);
    module_.Post([ad] { ad->DeliverOpening(); });
}

// Shared by closing, cancelling and shutdown. It reports nothing itself; it hands back the
// advertisement, or null when none was showing, so that the caller decides.
std::shared_ptr<FullScreenAd> HouseAdProvider::TakeDown() {
    if (overlay_)
        overlay_->Remove();
    overlay_.reset();
    secondsLeft_ = 0.0;
    return std::exchange(showing_, nullptr);
}

bool HouseAdProvider::Close() {
    // A second close finds nothing showing, so closed is reported once for each show.
    if (!showing_)
        return false;
    std::shared_ptr<FullScreenAd> ad = TakeDown();
    module_.Post([ad] { ad->DeliverClosed(); });
    return true;
}

void HouseAdProvider::Cancel(const FullScreenAd& ad) {
    // Matches by object identity and also drops entries whose advertisement no longer exists.
    std::erase_if(loads_, [&ad](const PendingLoad& load) {
        std::shared_ptr<FullScreenAd> pending = load.ad.lock();
        return !pending || pending.get() == &ad;
    });
    // The returned pointer is ignored: a cancelled advertisement gets no closed report.
    if (showing_.get() == &ad)
        TakeDown();
}

void HouseAdProvider::Tick(double unscaledSeconds) {
    // Loads: a result per finished request; requests whose object was dropped are abandoned.
    std::vector<std::shared_ptr<FullScreenAd>> finished;
    std::erase_if(loads_, [&](PendingLoad& load) {
        load.secondsLeft -= unscaledSeconds;
        // The tolerance absorbs rounding: five steps of 0.1 taken from 0.5 can leave a tiny
        // positive remainder, which would otherwise cost one more tick.
        if (load.secondsLeft > 1e-9)
            return false;
        if (std::shared_ptr<FullScreenAd> ad = load.ad.lock())
            finished.push_back(std::move(ad));
        return true;
    });
    // Results are posted after the erase has finished, so loads_ is not being changed meanwhile.
    // The fill setting is read now, not when the load was requested.
    for (std::shared_ptr<FullScreenAd>& ad : finished) {
        if (settings.fill)
            module_.Post([ad] { ad->DeliverLoaded(); });
        else
            module_.Post([ad] { ad->DeliverFailedToLoad({AdError::kNoFill, "No fill"}); });
    }

    if (!showing_)
        return;
    if (!overlay_ || !overlay_->Exists()) {
        // Something else destroyed the overlay (a scene tool, a test): the ad is over.
        Debug::LogWarning("Ads: the house ad overlay was destroyed while showing; the ad counts as closed");
        Close();
        return;
    }
    // The advertisement now waits for Close. Without this return the reward would be posted again
    // on every tick.
    if (countdownDone_)
        return;
    secondsLeft_ = std::max(0.0, secondsLeft_ - unscaledSeconds);
    if (secondsLeft_ > 1e-9) {
        overlay_->SetSecondsLeft(secondsLeft_);
        return;
    }
    countdownDone_ = true;
    overlay_->SetSecondsLeft(0.0);
    // An interstitial yields null here and ends its countdown without a reward.
    if (auto rewarded = std::dynamic_pointer_cast<RewardedAd>(showing_)) {
        // Copied now, so later changes to the settings do not alter a reward already earned.
        AdReward reward{settings.rewardType, settings.rewardAmount};
        module_.Post([rewarded, reward] { rewarded->DeliverEarnedReward(reward); });
    }
}

void HouseAdProvider::Shutdown() {
    // Waiting requests are dropped without a result, and the advertisement on screen goes without
    // a closed report.
    loads_.clear();
    TakeDown();
}

}  // namespace dw
