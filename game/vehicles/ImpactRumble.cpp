/*
 * Turns the player vehicle's collision impulses into gamepad rumble. While enabled it holds one
 * event subscription; each hit passes the vibration setting, then becomes a strength, and that
 * strength also sets the length.
 */
#include "game/vehicles/ImpactRumble.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collision.h"
#include "engine/vehiclekit/CarController.h"
#include "game/manager/GameSettingsManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

float ImpactRumble::Strength(float impulse) const {
    // An infinite or NaN impulse counts as no hit.
    if (!std::isfinite(impulse) || impulse < minImpulse)
        return 0.0f;
    // Without a range between the limits the ramp would divide by zero or run backwards, so any
    // hit that counts is a full one.
    if (fullImpulse <= minImpulse)
        return 1.0f;
    // With the default limits, 8250 gives 6750 / 13500 = 0.5, which Milliseconds turns into 60 +
    // 260 * 0.5 = 190.
    return std::clamp((impulse - minImpulse) / (fullImpulse - minImpulse), 0.0f, 1.0f);
}

int ImpactRumble::Milliseconds(float strength) const {
    return static_cast<int>(
        std::lround(shortestMilliseconds + (longestMilliseconds - shortestMilliseconds) * strength));
}

void ImpactRumble::OnEnable() {
    // A second enable without a disable must not subscribe twice.
    if (subscription == 0)
        subscription = dw::CarController::OnPlayerCollision().Subscribe(
            [this](dw::CarController& controller, const dw::Collision& collision) {
                OnPlayerCollision(controller, collision);
            });
}

void ImpactRumble::OnDisable() {
    dw::CarController::OnPlayerCollision().Unsubscribe(subscription);
    subscription = 0;
}

void ImpactRumble::OnPlayerCollision(dw::CarController&, const dw::Collision& collision) {
    Manager::GameSettingsManager* settings = Manager::GameSettingsManager::Instance();
    if (!settings || !settings->IsViberation())
        return;
    dw::InputSystem* input = dw::InputSystem::Current();
    const float strength = Strength(glm::length(collision.impulse()));
    if (input && strength > 0.0f)
        input->gamepads().Rumble(Milliseconds(strength), strength);
}

}  // namespace Velmora::Dentwork::Vehicles::Core
