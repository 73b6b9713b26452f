/*
 * Runs the life of one advertisement as a state machine. LoadAd and Show check the state, move it
 * on and hand the object to the provider; the Deliver methods, run later from the module's queue,
 * complete the step and raise the event. A report that no longer fits the state is dropped, which
 * is how late reports after Destroy are silenced.
 */
#include "engine/ads/FullScreenAd.h"

#include <utility>

#include "engine/ads/AdsModule.h"
#include "engine/core/Debug.h"

namespace dw {

namespace {

std::string Describe(const FullScreenAd& ad) {
    return std::string(EnumToName(ad.format())) + " ad \"" + ad.adUnitId() + "\"";
}

}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId)
    : format_(format), adUnitId_(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() = default;

std::shared_ptr<FullScreenAd> FullScreenAd::Self(const char* operation) {
    // Locking the weak pointer gives null for an object without a shared owner, where
    // shared_from_this would throw.
    std::shared_ptr<FullScreenAd> self = weak_from_this().lock();
    if (!self)
        Debug::LogError("Ads: " + std::string(operation) + " on " + Describe(*this) +
                        " that is not owned by a std::shared_ptr; make it with std::make_shared");
    return self;
}

void FullScreenAd::LoadAd(const AdRequest&) {
    // Loading is open from Idle, FailedToLoad and Shown, so an object can be loaded again after a
    // failure or a finished show.
    if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing ||
        state_ == State::Destroyed) {
        Debug::LogWarning("Ads: LoadAd on " + Describe(*this) + " ignored while " +
                          std::string(EnumToName(state_)));
        return;
    }
    AdsModule* module = AdsModule::Current();
    if (!module) {
        Debug::LogError("Ads: LoadAd on " + Describe(*this) + " without a running engine");
        return;
    }
    std::shared_ptr<FullScreenAd> self = Self("LoadAd");
    if (!self)
        return;
    if (adUnitId_.empty()) {
        // The state must be Loading before the event arrives, or DeliverFailedToLoad would ignore
        // it. The captured self keeps the object alive until then.
        state_ = State::Loading;
        module->Post([self] {
            self->DeliverFailedToLoad({AdError::kInvalidRequest, "The ad unit id is empty"});
        });
        return;
    }
    state_ = State::Loading;
    module->provider().Load(self);
}

void FullScreenAd::RefuseShow(int code, const std::string& message) {
    std::shared_ptr<FullScreenAd> self = Self("Show");
    AdsModule* module = AdsModule::Current();
    if (!self || !module)
        return;
    // Copied into the event, since the message reference may be gone by the time it runs.
    AdError error{code, message};
    module->Post([self, error] { self->DeliverFailedToShow(error); });
}

void FullScreenAd::Show() {
    if (state_ == State::Destroyed) {
        Debug::LogWarning("Ads: Show on destroyed " + Describe(*this) + " ignored");
        return;
    }
    AdsModule* module = AdsModule::Current();
    if (!module) {
        Debug::LogError("Ads: Show on " + Describe(*this) + " without a running engine");
        return;
    }
    // A refused show leaves the state alone, so calling Show too early does not disturb a load in
    // progress.
    if (state_ != State::Loaded)
        return RefuseShow(AdError::kNotReady, "The ad is not loaded");
    if (module->provider().IsShowing())
        return RefuseShow(AdError::kAlreadyShowing, "Another full-screen ad is showing");
    std::shared_ptr<FullScreenAd> self = Self("Show");
    if (!self)
        return;
    // A loaded advertisement is shown once; from here it is used up whatever the provider reports.
    state_ = State::Showing;
    module->provider().Show(self);
}

void FullScreenAd::Destroy() {
    if (state_ == State::Destroyed)
        return;
    // Set before Cancel, so reports already queued find the object destroyed and raise nothing.
    state_ = State::Destroyed;
    if (AdsModule* module = AdsModule::Current())
        module->provider().Cancel(*this);
}

void FullScreenAd::DeliverLoaded() {
    if (state_ != State::Loading)
        return;
    state_ = State::Loaded;
    OnAdLoaded.Invoke();
}

void FullScreenAd::DeliverFailedToLoad(const AdError& error) {
    if (state_ != State::Loading)
        return;
    state_ = State::FailedToLoad;
    OnAdFailedToLoad.Invoke(error);
}

void FullScreenAd::DeliverOpening() {
    if (state_ != State::Showing)
        return;
    OnAdOpening.Invoke();
}

void FullScreenAd::DeliverClosed() {
    if (state_ != State::Showing)
        return;
    // Changed before the event is raised, so an OnAdClosed handler can call LoadAd on this object
    // straight away.
    state_ = State::Shown;
    OnAdClosed.Invoke();
}

void FullScreenAd::DeliverFailedToShow(const AdError& error) {
    // Wider than the other guards, because a refused show is reported from states such as Idle or
    // Loading too.
    if (!Live())
        return;
    // Only an advertisement that was handed over for showing is used up by the failure; in other
    // states the state is kept.
    if (state_ == State::Showing)
        state_ = State::Shown;
    OnAdFailedToShow.Invoke(error);
}

}  // namespace dw
