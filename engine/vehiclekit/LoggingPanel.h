#pragma once

#include "engine/core/Behaviour.h"
#include "engine/vehiclekit/DamagePanel.h"

namespace dw {

/// A stand-in body panel for trying the kit without the game: it writes every hit and repair to
/// the log and counts them.
class LoggingPanel : public Behaviour, public DamagePanel {
public:
    /// How near a contact must be to take the hit, metres (content).
    float maxContactMagnitude = 1.0f;
    /// Hits taken so far.
    int hits = 0;
    /// Sum of the impulses of the hits taken.
    float impulseTaken = 0.0f;
    /// Repairs so far.
    int repairs = 0;

    float MaxContactMagnitude() const override { return maxContactMagnitude; }
    void OnCollision(const Collision& collision, float impulse) override;
    void OnRepair() override;

    template <class V>
    void Reflect(V& v) {
        v("maxContactMagnitude", maxContactMagnitude);
    }
};

}  // namespace dw
