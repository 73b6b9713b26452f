#pragma once

#include <string>

namespace dw {

/// The reward a rewarded advertisement grants when the user watched it to the end.
struct AdReward {
    /// What is rewarded (a name set by the provider, for example "Reward").
    std::string type;
    /// How much of it.
    double amount = 0.0;
};

}  // namespace dw
