#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/hurdles/SmilyCannonShooter.h"

namespace Velmora::Dentwork::Hurdles {

/// Sits on a cannon zone's trigger marker and fires its cannons while the fire flag is set: one
/// after another in a fixed order (alternate fire) or all at once (burst fire).
class SmileyCannonController : public dw::Behaviour {
public:
    /// Takes the length of the alternate order as the number of shooters.
    void Awake() override;

    /// Sets the fire flag and starts a new alternate routine.
    void StartAlternateShooting();
    /// Clears the fire flag; running routines end at their next step.
    void StopAlternateShooting();
    /// Inverts the fire flag; starts a new alternate routine when it was clear.
    void ToggleAlternateShooting();
    /// Sets the fire flag and starts a new burst routine.
    void StartBrustShooting();
    /// Clears the fire flag; running routines end at their next step.
    void StopBrustShooting();
    /// Inverts the fire flag; starts a new burst routine when it was clear.
    void ToggleBrustShooting();

    template <class V>
    void Reflect(V& v) {
        v("smilyCannonShooters", smilyCannonShooters);
        v("shootDelayTime", shootDelayTime);
        v("startShooting", startShooting);
        v.Method("StartAlternateShooting", &SmileyCannonController::StartAlternateShooting);
        v.Method("StopAlternateShooting", &SmileyCannonController::StopAlternateShooting);
        v.Method("ToggleAlternateShooting", &SmileyCannonController::ToggleAlternateShooting);
        v.Method("StartBrustShooting", &SmileyCannonController::StartBrustShooting);
        v.Method("StopBrustShooting", &SmileyCannonController::StopBrustShooting);
        v.Method("ToggleBrustShooting", &SmileyCannonController::ToggleBrustShooting);
    }

private:
    /// Fires the cannon at `shooterIndex`.
    void AlternateShoot(int shooterIndex);
    /// Fires every cannon, in array order.
    void BrustShoot();
    /// Fires the cannons in the alternate order, one every shootDelayTime, while the flag is set.
    dw::Routine AlternateShooterRoutine();
    /// Fires all cannons every shootDelayTime while the flag is set.
    dw::Routine BrustShooterRoutine();

    /// The cannons, indexed from 0 (content).
    std::vector<dw::Ref<SmilyCannonShooter>> smilyCannonShooters;
    /// Pause between shots, seconds of game time (content).
    float shootDelayTime = 0.5f;
    /// The fire flag; firing routines run only while it is set (content).
    bool startShooting = false;
    /// The cannon order of alternate fire.
    std::vector<int32_t> alernateIndexes{0, 1, 2, 0, 2, 1};
    /// Length of alernateIndexes, taken at creation.
    int32_t maxShooters = 0;
};

}  // namespace Velmora::Dentwork::Hurdles
