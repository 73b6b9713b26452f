#pragma once

#include <string>

#include "engine/ads/FullScreenAd.h"

namespace dw {

/// A full-screen advertisement shown at a natural break; closable once its countdown ends.
/// Own it with std::make_shared.
class InterstitialAd : public FullScreenAd {
public:
    /// An interstitial for `adUnitId`; nothing is requested until LoadAd.
    explicit InterstitialAd(std::string adUnitId);
};

}  // namespace dw
