#pragma once

#include "engine/core/Behaviour.h"

namespace Velmora::Dentwork::Hurdles {

/// A keyboard mover for trying props out: drives, turns and lifts its object, and drops a small
/// sphere on Z.
class Move : public dw::Behaviour {
public:
    /// Moves and turns the object from the input axes while ControlsOn.
    void FixedUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v("ControlsOn", ControlsOn);
    }

private:
    /// Travel speed, metres per second.
    float Movespeed = 1.0f;
    /// Turn speed, degrees per second.
    float Turnspeed = 90.0f;
    /// Whether the keys move the object (content).
    bool ControlsOn = false;
};

}  // namespace Velmora::Dentwork::Hurdles
