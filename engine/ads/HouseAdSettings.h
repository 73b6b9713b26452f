#pragma once

#include <string>

namespace dw {

/// How the desktop house provider behaves; tests and automation script it.
struct HouseAdSettings {
    /// Every request fills when true; every request fails with "no fill" when false.
    bool fill = true;
    /// Every show fails (after the advertisement loaded) when true.
    bool failToShow = false;
    /// Seconds of unscaled time between a load request and its result.
    float latencySeconds = 0.5f;
    /// Seconds of unscaled time an advertisement runs before it can be closed (and a rewarded
    /// one grants its reward).
    float countdownSeconds = 5.0f;
    /// The type of the reward a rewarded advertisement grants.
    std::string rewardType = "Reward";
    /// The amount of that reward.
    double rewardAmount = 1.0;

    template <class V>
    void Reflect(V& v) {
        v("fill", fill);
        v("failToShow", failToShow);
        v("latencySeconds", latencySeconds);
        v("countdownSeconds", countdownSeconds);
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
    }
};

}  // namespace dw
