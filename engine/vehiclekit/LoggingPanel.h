#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/vehiclekit/DamagePanel.h"

namespace dw {

/// A stand-in body panel for trying the kit without the game: it counts its hits and repairs and
/// writes them to the log, a frame's hits as one line in a later frame (the frame of a hit is the
/// crash's heaviest already).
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

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v("maxContactMagnitude", maxContactMagnitude);
    }

private:
    /// Writes the hits not written yet.
    void LogHits();

    int unloggedHits_ = 0;
    float unloggedImpulse_ = 0.0f;
    uint64_t hitFrame_ = 0;  // Time::frameCount() of the last unlogged hit
};

}  // namespace dw
