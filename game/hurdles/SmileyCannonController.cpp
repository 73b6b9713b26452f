/*
 * Fires a battery of cannons on a timer, in a repeating order or all together. Both modes are
 * routines that loop while one shared flag is set, so clearing it through either stop method ends
 * both kinds. Every shot, burst or single, goes through the same checked step that skips a missing
 * cannon.
 */
#include "game/hurdles/SmileyCannonController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::Hurdles {

void SmileyCannonController::Awake() {
    // Counts entries of the firing order, not cannons: the six entries give 6 even with three
    // cannons.
    maxShooters = static_cast<int32_t>(alernateIndexes.size());
}

void SmileyCannonController::StartAlternateShooting() {
    // Set before the routine starts, because its loop tests the flag before the first shot.
    startShooting = true;
    StartRoutine(AlternateShooterRoutine());
}

void SmileyCannonController::StopAlternateShooting() {
    startShooting = false;
}

void SmileyCannonController::ToggleAlternateShooting() {
    const bool wasShooting = startShooting;
    startShooting = !wasShooting;
    if (!wasShooting)
        StartRoutine(AlternateShooterRoutine());
}

void SmileyCannonController::StartBrustShooting() {
    startShooting = true;
    StartRoutine(BrustShooterRoutine());
}

void SmileyCannonController::StopBrustShooting() {
    startShooting = false;
}

void SmileyCannonController::ToggleBrustShooting() {
    const bool wasShooting = startShooting;
    startShooting = !wasShooting;
    if (!wasShooting)
        StartRoutine(BrustShooterRoutine());
}

// The alternate order names cannons 0 to 2; a smaller battery, or one with a cannon missing, skips
// the shots it has no cannon for instead of reading past its list.
void SmileyCannonController::AlternateShoot(int shooterIndex) {
    const bool inRange = shooterIndex >= 0 && static_cast<size_t>(shooterIndex) < smilyCannonShooters.size();
    SmilyCannonShooter* shooter =
        inRange ? smilyCannonShooters[static_cast<size_t>(shooterIndex)].Get() : nullptr;
    if (!shooter) {
        dw::Debug::LogWarning("#Tegrin SmileyCannonController on " + gameObject()->name() +
                              ": no cannon at index " + std::to_string(shooterIndex) + "; shot skipped");
        return;
    }
    shooter->Shoot();
}

void SmileyCannonController::BrustShoot() {
    // One missing cannon costs only its own shot and a warning; the rest of the burst still fires.
    for (size_t index = 0; index < smilyCannonShooters.size(); ++index)
        AlternateShoot(static_cast<int>(index));
}

dw::Routine SmileyCannonController::AlternateShooterRoutine() {
    int32_t position = 0;
    while (startShooting) {
        AlternateShoot(alernateIndexes[static_cast<size_t>(position)]);
        // The flag is tested again only after this pause, so a stop takes effect without another
        // shot if the flag is still clear then.
        co_await dw::Seconds(shootDelayTime);
        ++position;
        // Position 5 fires cannon 1, then 6 wraps to 0 and cannon 0 follows.
        if (position >= maxShooters)
            position = 0;
    }
}

dw::Routine SmileyCannonController::BrustShooterRoutine() {
    while (startShooting) {
        BrustShoot();
        co_await dw::Seconds(shootDelayTime);
    }
}

}  // namespace Velmora::Dentwork::Hurdles
