#pragma once

#include <functional>
#include <string>

#include "engine/ads/RequestConfiguration.h"

namespace dw {

/// The advertising SDK's entry point: initialisation and the settings shared by every request.
/// Main thread only; needs a running engine (its ads module).
class MobileAds {
public:
    /// The published test unit ids: the provider serves them as test advertisements.
    static constexpr const char* kTestInterstitialUnitId = "dentwork-house/test-interstitial";
    static constexpr const char* kTestRewardedUnitId = "dentwork-house/test-rewarded";

    /// Initialises the SDK for `appId`; `onComplete` (may be empty) runs on the main thread in a
    /// later frame. Advertisements may be loaded before it completes.
    static void Initialize(const std::string& appId, std::function<void()> onComplete = {});
    /// True once Initialize has been called in this engine.
    static bool IsInitialized();
    /// Applies `configuration` (the test devices) to every later request.
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    /// The configuration in use (empty when none was set or no engine runs).
    static RequestConfiguration GetRequestConfiguration();
};

}  // namespace dw
