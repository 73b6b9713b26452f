#include "game/hurdles/SmileyCannonController.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void SmileyCannonController::Awake() {
    DENTWORK_PENDING("SmileyCannonController::Awake");
}

void SmileyCannonController::StartAlternateShooting() {
    DENTWORK_PENDING("SmileyCannonController::StartAlternateShooting");
}

void SmileyCannonController::StopAlternateShooting() {
    DENTWORK_PENDING("SmileyCannonController::StopAlternateShooting");
}

void SmileyCannonController::ToggleAlternateShooting() {
    DENTWORK_PENDING("SmileyCannonController::ToggleAlternateShooting");
}

void SmileyCannonController::StartBrustShooting() {
    DENTWORK_PENDING("SmileyCannonController::StartBrustShooting");
}

void SmileyCannonController::StopBrustShooting() {
    DENTWORK_PENDING("SmileyCannonController::StopBrustShooting");
}

void SmileyCannonController::ToggleBrustShooting() {
    DENTWORK_PENDING("SmileyCannonController::ToggleBrustShooting");
}

void SmileyCannonController::AlternateShoot(int) {
    DENTWORK_PENDING("SmileyCannonController::AlternateShoot");
}

void SmileyCannonController::BrustShoot() {
    DENTWORK_PENDING("SmileyCannonController::BrustShoot");
}

dw::Routine SmileyCannonController::AlternateShooterRoutine() {
    return DENTWORK_PENDING("SmileyCannonController::AlternateShooterRoutine");
}

dw::Routine SmileyCannonController::BrustShooterRoutine() {
    return DENTWORK_PENDING("SmileyCannonController::BrustShooterRoutine");
}

}  // namespace Velmora::Dentwork::Hurdles
