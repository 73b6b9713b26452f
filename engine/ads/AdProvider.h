#pragma once

#include <memory>
#include <string>

namespace dw {

class FullScreenAd;

/// What serves the advertisements behind the SDK layer (the house provider on desktop, a network
/// SDK on a phone). A provider never raises advertisement events itself: it reports through
/// AdsModule::Post, from any thread, and the module delivers on the main thread in a later frame.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    /// The SDK was initialised with `appId`.
    virtual void Initialize(const std::string& appId) { (void)appId; }
    /// Starts loading `ad`; report loaded or failed to load later. The provider keeps only a weak
    /// reference: a load whose object was dropped is abandoned.
    virtual void Load(const std::shared_ptr<FullScreenAd>& ad) = 0;
    /// Shows the loaded `ad`; report opening, then closed (and the reward for a rewarded one), or
    /// failed to show. The provider keeps the shown object alive until it closes.
    virtual void Show(const std::shared_ptr<FullScreenAd>& ad) = 0;
    /// True while an advertisement covers the screen.
    virtual bool IsShowing() const = 0;
    /// Forgets `ad` without reporting anything: its pending load is dropped, and it is taken off
    /// the screen when shown.
    virtual void Cancel(const FullScreenAd& ad) = 0;
    /// Advances loads and countdowns by `unscaledSeconds` (main thread, once a frame).
    virtual void Tick(double unscaledSeconds) { (void)unscaledSeconds; }
    /// The engine is shutting down: drop everything.
    virtual void Shutdown() {}
};

}  // namespace dw
