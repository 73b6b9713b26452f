#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/HouseAdOverlay.h"
#include "engine/ads/HouseAdSettings.h"

namespace dw {

class AdsModule;

/// The desktop provider: serves the game's own advertisements as a full-screen overlay with a
/// countdown. Loads finish after the settings' latency and fill or fail by the settings; a shown
/// advertisement counts down in unscaled time, a rewarded one then grants the settings' reward,
/// and the close button appears. Closing (the button, or Close for automation) reports closed; a
/// rewarded advertisement closed before its countdown ends grants nothing.
class HouseAdProvider : public AdProvider {
public:
    /// A provider that reports through `module`.
    explicit HouseAdProvider(AdsModule& module);
    ~HouseAdProvider() override;

    /// The behaviour settings; change them at any time, they apply to the next load or show.
    HouseAdSettings settings;

    /// Closes the advertisement on screen, whether or not its countdown ended. Returns false when
    /// none is showing.
    bool Close();
    /// The overlay on screen, or null.
    HouseAdOverlay* overlay() const { return overlay_.get(); }
    /// Seconds left on the countdown of the advertisement on screen (0 when none).
    double secondsLeft() const { return showing_ ? secondsLeft_ : 0.0; }
    /// Loads requested and not yet finished.
    size_t pendingLoads() const { return loads_.size(); }

    void Load(const std::shared_ptr<FullScreenAd>& ad) override;
    void Show(const std::shared_ptr<FullScreenAd>& ad) override;
    bool IsShowing() const override { return showing_ != nullptr; }
    void Cancel(const FullScreenAd& ad) override;
    void Tick(double unscaledSeconds) override;
    void Shutdown() override;

private:
    struct PendingLoad {
        std::weak_ptr<FullScreenAd> ad;
        double secondsLeft;
    };

    /// Takes the overlay down and forgets the shown advertisement.
    std::shared_ptr<FullScreenAd> TakeDown();

    AdsModule& module_;
    std::vector<PendingLoad> loads_;
    std::shared_ptr<FullScreenAd> showing_;
    std::unique_ptr<HouseAdOverlay> overlay_;
    double secondsLeft_ = 0.0;
    bool countdownDone_ = false;
};

}  // namespace dw
