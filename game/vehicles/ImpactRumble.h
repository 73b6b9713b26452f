#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace dw {
class CarController;
class Collision;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

/// Rumbles the gamepads when the player vehicle hits something, harder and longer the harder the
/// hit, while the player's vibration setting is on (as the phone's vibration follows it).
class ImpactRumble : public dw::Behaviour {
public:
    /// The rumble strength (0 to 1) of a hit of `impulse` newton-seconds; 0 below minImpulse.
    float Strength(float impulse) const;
    /// The rumble length of a hit of `strength` (above 0), milliseconds.
    int Milliseconds(float strength) const;

    /// Listens to the player vehicle's collisions.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("minImpulse", minImpulse);
        v("fullImpulse", fullImpulse);
        v("shortestMilliseconds", shortestMilliseconds);
        v("longestMilliseconds", longestMilliseconds);
    }

private:
    /// Rumbles for one hit of the player vehicle.
    void OnPlayerCollision(dw::CarController& controller, const dw::Collision& collision);

    /// Hits below this impulse do not rumble, newton-seconds (content).
    float minImpulse = 1500.0f;
    /// Hits from this impulse rumble at full strength, newton-seconds (content).
    float fullImpulse = 15000.0f;
    /// Length of the weakest rumble, milliseconds (content).
    int shortestMilliseconds = 60;
    /// Length of a full-strength rumble, milliseconds (content).
    int longestMilliseconds = 320;
    /// The subscription to the kit's player-collision event while enabled.
    dw::SubscriptionId subscription = 0;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
