/*
 * Fixes the format to Interstitial and leaves the rest to FullScreenAd.
 */
#include "engine/ads/InterstitialAd.h"

#include <utility>

namespace dw {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}

}  // namespace dw
