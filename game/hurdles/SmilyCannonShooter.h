#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Velmora::Dentwork::Hurdles {

/// One cannon: launches a copy of the ball template with an impulse along its launch direction.
class SmilyCannonShooter : public dw::Behaviour {
public:
    /// Creates a ball at the cannon and gives it the launch impulse.
    void Shoot();

    template <class V>
    void Reflect(V& v) {
        v("SmileyCannonBallTemplate", SmileyCannonBallTemplate);
        v("launchVelocity", launchVelocity);
        v("launchDirectionTrans", launchDirectionTrans);
    }

private:
    /// Template of a ball with a rigid body and a SmileyCannonBall (content).
    dw::Ref<dw::GameObject> SmileyCannonBallTemplate;
    /// Size of the launch impulse, newton-seconds (content).
    float launchVelocity = 700.0f;
    /// Its forward axis is the launch direction (content).
    dw::Ref<dw::Transform> launchDirectionTrans;
};

}  // namespace Velmora::Dentwork::Hurdles
