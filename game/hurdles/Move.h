#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Velmora::Dentwork::Hurdles {

/// A keyboard mover for trying props out: drives, turns and lifts its object, and drops a small
/// sphere on Z.
class Move : public dw::Behaviour {
public:
    /// Moves and turns the object from the input axes while ControlsOn.
    void FixedUpdate() override;
    /// Keeps a Z press made in a frame that runs no physics step for the next step.
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v("ControlsOn", ControlsOn);
    }

private:
    /// Places the small sphere 3 m above the object and marks the press as served.
    void DropSphere();

    /// Travel speed, metres per second.
    float Movespeed = 1.0f;
    /// Turn speed, degrees per second.
    float Turnspeed = 90.0f;
    /// Whether the keys move the object (content).
    bool ControlsOn = false;

    /// Frame in which the last sphere was dropped.
    uint64_t dropFrame = 0;
    /// A Z press seen in a frame without a physics step, waiting for the next step.
    bool dropPending = false;
};

}  // namespace Velmora::Dentwork::Hurdles
