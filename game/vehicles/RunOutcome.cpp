#include "game/vehicles/RunOutcome.h"

#include <utility>

#include "engine/ads/InterstitialAd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/vehiclekit/CarController.h"
#include "game/manager/AdManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

RunOutcome::RunOutcome(dw::Object& owner, Generic::ManagerHandle<Dentwork::Manager::AdManager>& adManager,
                       RunResultPanels& panels)
    : owner_(owner), adManager_(adManager), panels_(panels) {}

bool RunOutcome::End(dw::CarController* controller) {
    // A run ends once: a second exit of the finish line, or the finish after the chassis frame
    // broke, must not open a second panel (and pay twice).
    if (isEnded_)
        return false;
    isEnded_ = true;
    if (controller) {
        controller->SetControlEnabled(false);
        if (dw::Rigidbody* body = controller->rigid())
            body->SetIsKinematic(true);
    }
    return true;
}

void RunOutcome::Show(RunResult result) {
    Dentwork::Manager::AdManager* ads = adManager_.Get();
    if (!ads || !ads->IsInterstitialLoaded()) {
        panels_.OpenResultPanel(result);
        return;
    }
    After(kInterstitialDelaySeconds, [this, result] { ShowInterstitial(result); });
}

void RunOutcome::ShowInterstitial(RunResult result) {
    Dentwork::Manager::AdManager* ads = adManager_.Get();
    // An interstitial that expired during the wait would never close: the panel opens at once.
    if (!ads || !ads->IsInterstitialLoaded()) {
        panels_.OpenResultPanel(result);
        return;
    }
    dw::Ref<dw::Object> owner(&owner_);
    interstitialSubscription_ = ads->OnInterstitialClose.Subscribe(
        [this, owner, result] {
            if (owner)
                panels_.OnResultInterstitialClosed(result);
        },
        &owner_);
    ads->ShowInterstitialAd();
    // A loaded interstitial may still fail to show, and then no close ever comes: the panel opens
    // when, a moment later, none is on the screen and none has closed.
    After(kInterstitialShownCheckSeconds, [this, result] {
        Dentwork::Manager::AdManager* current = adManager_.Get();
        const dw::InterstitialAd* ad = current ? current->CurrentInterstitial() : nullptr;
        if (interstitialSubscription_ == 0 || (ad && ad->state() == dw::FullScreenAd::State::Showing))
            return;
        StopListeningToInterstitial();
        panels_.OpenResultPanel(result);
    });
}

void RunOutcome::StopListeningToInterstitial() {
    if (Dentwork::Manager::AdManager* ads = adManager_.Get())
        ads->OnInterstitialClose.Unsubscribe(interstitialSubscription_);
    interstitialSubscription_ = 0;
}

void RunOutcome::After(float seconds, std::function<void()> call) const {
    // Tied to the owner: a vehicle destroyed in the meantime (restart, home) drops the call.
    dw::Tween::DelayedCall(seconds, std::move(call)).SetTarget(&owner_);
}

}  // namespace Velmora::Dentwork::Vehicles::Core
