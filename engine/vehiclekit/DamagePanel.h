#pragma once

namespace dw {

class Collision;

/// A body panel the damage module hands hits to. Game components implement it (next to their
/// Component base), so the kit calls them without knowing the game.
class DamagePanel {
public:
    virtual ~DamagePanel() = default;
    /// How near a contact point must be to the panel's position for the panel to take the hit, metres.
    virtual float MaxContactMagnitude() const = 0;
    /// One hit from one contact point of `collision`, with the module's derived impulse.
    virtual void OnCollision(const Collision& collision, float impulse) = 0;
    /// The vehicle is being repaired.
    virtual void OnRepair() = 0;
};

}  // namespace dw
