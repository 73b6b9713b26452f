#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFormat.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

namespace dw {

/// Base of the full-screen advertisement objects (interstitial and rewarded). One object serves
/// one unit id: load it, wait for OnAdLoaded, show it once. Objects must be owned by a
/// std::shared_ptr: the SDK keeps a loading or shown advertisement alive through it until its last
/// event. Every event is raised on the main thread from the ads module's frame step, in a frame
/// after the call or provider report that caused it, never from inside LoadAd or Show.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    /// Where the object is in its life.
    enum class State { Idle, Loading, Loaded, Showing, Shown, FailedToLoad, Destroyed };

    FullScreenAd(AdFormat format, std::string adUnitId);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// The unit id the object was made for.
    const std::string& adUnitId() const { return adUnitId_; }
    /// Interstitial or rewarded.
    AdFormat format() const { return format_; }
    /// The current state.
    State state() const { return state_; }

    /// Asks the provider for an advertisement; OnAdLoaded or OnAdFailedToLoad follows. Ignored
    /// (with a warning) while loading, loaded, showing or after Destroy.
    void LoadAd(const AdRequest& request = AdRequest{});
    /// True once OnAdLoaded has been raised and until the advertisement is shown.
    bool IsLoaded() const { return state_ == State::Loaded; }
    /// Shows the loaded advertisement: OnAdOpening, later OnAdClosed; or OnAdFailedToShow when it
    /// is not loaded, another advertisement is showing or the provider cannot show it.
    void Show();
    /// Releases the advertisement: a pending load is dropped, a shown one is taken off the screen,
    /// and no further event is raised.
    void Destroy();

    /// The advertisement loaded.
    Event<> OnAdLoaded;
    /// The advertisement failed to load.
    Event<const AdError&> OnAdFailedToLoad;
    /// The advertisement is opening and covers the screen.
    Event<> OnAdOpening;
    /// The advertisement was closed.
    Event<> OnAdClosed;
    /// The advertisement could not be shown.
    Event<const AdError&> OnAdFailedToShow;

    // Called by the ads module on the main thread when it delivers a provider's report; each
    // changes the state, then raises the event. Nothing is raised after Destroy.

    /// Delivers a successful load.
    void DeliverLoaded();
    /// Delivers a failed load.
    void DeliverFailedToLoad(const AdError& error);
    /// Delivers the opening of a shown advertisement.
    void DeliverOpening();
    /// Delivers the close of a shown advertisement.
    void DeliverClosed();
    /// Delivers a failed show.
    void DeliverFailedToShow(const AdError& error);

protected:
    /// True when the object may still raise events.
    bool Live() const { return state_ != State::Destroyed; }

private:
    /// The owning shared pointer, or null (with an error line) when the object has none.
    std::shared_ptr<FullScreenAd> Self(const char* operation);
    /// Queues a failed show for a later frame.
    void RefuseShow(int code, const std::string& message);

    AdFormat format_;
    std::string adUnitId_;
    State state_ = State::Idle;
};

}  // namespace dw

DW_ENUM_NAMES(dw::FullScreenAd::State, {dw::FullScreenAd::State::Idle, "Idle"},
              {dw::FullScreenAd::State::Loading, "Loading"}, {dw::FullScreenAd::State::Loaded, "Loaded"},
              {dw::FullScreenAd::State::Showing, "Showing"}, {dw::FullScreenAd::State::Shown, "Shown"},
              {dw::FullScreenAd::State::FailedToLoad, "FailedToLoad"},
              {dw::FullScreenAd::State::Destroyed, "Destroyed"});
