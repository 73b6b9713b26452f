#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/generic/ManagerHandle.h"
#include "game/vehicles/RunResultPanels.h"

namespace dw {
class CarController;
class Object;
}  // namespace dw

namespace Velmora::Dentwork::Manager {
class AdManager;
}  // namespace Velmora::Dentwork::Manager

namespace Velmora::Dentwork::Vehicles::Core {

/// The end of one run: freezes the vehicle once, then opens the result panel at once or after the
/// interstitial that is ready. Its delayed calls and handlers die with the owning component.
class RunOutcome {
public:
    /// Seconds between the end of a run and showing a loaded interstitial.
    static constexpr float kInterstitialDelaySeconds = 1.5f;
    /// Seconds after showing the interstitial by which it is on the screen, or has failed to show.
    static constexpr float kInterstitialShownCheckSeconds = 1.0f;

    /// The outcome of `owner`'s run, showing ads through `adManager` and opening `panels`.
    RunOutcome(dw::Object& owner, Generic::ManagerHandle<Dentwork::Manager::AdManager>& adManager,
               RunResultPanels& panels);
    RunOutcome(const RunOutcome&) = delete;
    RunOutcome& operator=(const RunOutcome&) = delete;

    /// True once the run has ended.
    bool IsEnded() const { return isEnded_; }
    /// Ends the run once: `controller` (may be null) loses control and freezes; false when the run
    /// had ended already.
    bool End(dw::CarController* controller);
    /// Opens the panel of `result` at once, or shows the loaded interstitial a moment later and
    /// reports its close to the panels (opening the panel itself if the ad never shows).
    void Show(RunResult result);
    /// Removes the interstitial close handler, if any.
    void StopListeningToInterstitial();
    /// Runs `call` after `seconds` of game time, unless the owner is destroyed first.
    void After(float seconds, std::function<void()> call) const;

private:
    /// The delayed half of Show: shows the interstitial if it is still loaded.
    void ShowInterstitial(RunResult result);

    dw::Object& owner_;
    Generic::ManagerHandle<Dentwork::Manager::AdManager>& adManager_;
    RunResultPanels& panels_;
    /// The subscription to the interstitial close event while a result waits for it.
    dw::SubscriptionId interstitialSubscription_ = 0;
    bool isEnded_ = false;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
