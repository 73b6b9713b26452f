#include "engine/ads/RewardedAd.h"

#include <utility>

namespace dw {

RewardedAd::RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::DeliverEarnedReward(const AdReward& reward) {
    // A reward belongs to the advertisement on screen; a late report after the close is dropped.
    if (!Live() || state() != State::Showing)
        return;
    earnedReward_ = reward;
    OnUserEarnedReward.Invoke(reward);
}

}  // namespace dw
