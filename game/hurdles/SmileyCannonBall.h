#pragma once

#include "engine/core/Behaviour.h"

namespace Velmora::Dentwork::Hurdles {

/// A cannon ball: removes its object a fixed time after every time it is enabled.
class SmileyCannonBall : public dw::Behaviour {
public:
    /// Schedules the removal of the ball's object destroyDelayTime seconds later.
    void OnEnable() override;

    template <class V>
    void Reflect(V& v) {
        v("destroyDelayTime", destroyDelayTime);
    }

private:
    /// Lifetime of a ball, seconds (content).
    float destroyDelayTime = 10.0f;
};

}  // namespace Velmora::Dentwork::Hurdles
