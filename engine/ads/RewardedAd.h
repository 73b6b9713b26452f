#pragma once

#include <optional>
#include <string>

#include "engine/ads/AdReward.h"
#include "engine/ads/FullScreenAd.h"

namespace dw {

/// A full-screen advertisement that grants a reward when watched to the end: OnUserEarnedReward
/// comes before OnAdClosed, and never when the advertisement is closed early. Own it with
/// std::make_shared.
class RewardedAd : public FullScreenAd {
public:
    /// A rewarded advertisement for `adUnitId`; nothing is requested until LoadAd.
    explicit RewardedAd(std::string adUnitId);

    /// The user watched to the end and earned the reward.
    Event<const AdReward&> OnUserEarnedReward;
    /// The reward earned from this advertisement, if it was earned.
    const std::optional<AdReward>& earnedReward() const { return earnedReward_; }

    /// Called by the ads module on the main thread: records and raises an earned reward.
    void DeliverEarnedReward(const AdReward& reward);

private:
    std::optional<AdReward> earnedReward_;
};

}  // namespace dw
