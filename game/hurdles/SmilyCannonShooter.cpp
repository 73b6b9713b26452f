/*
 * Spawns a ball at the cannon's position and pushes it along the forward axis of
 * launchDirectionTrans, giving up with a warning when the template, the body or the direction is
 * missing.
 */
#include "game/hurdles/SmilyCannonShooter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody.h"

namespace Velmora::Dentwork::Hurdles {

void SmilyCannonShooter::Shoot() {
    if (!SmileyCannonBallTemplate) {
        dw::Debug::LogWarning("#Tegrin SmilyCannonShooter on " + gameObject()->name() +
                              ": no ball template; shot skipped");
        return;
    }
    dw::GameObject* ball = dw::Instantiate(SmileyCannonBallTemplate.Get(), transform()->position(),
                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!ball)
        return;
    dw::Rigidbody* body = ball->GetComponent<dw::Rigidbody>();
    // The ball already exists here, so when this check fails it stays in the scene without an
    // impulse.
    if (!body || !launchDirectionTrans) {
        dw::Debug::LogWarning("#Tegrin SmilyCannonShooter on " + gameObject()->name() +
                              (body ? ": no launch direction" : ": the ball has no rigid body") +
                              "; the ball is not launched");
        return;
    }
    // An impulse changes speed by its size divided by the mass, so 700 gives a 10 kg ball 70 m/s.
    body->AddForce(launchDirectionTrans->forward() * launchVelocity, dw::ForceMode::Impulse);
}

}  // namespace Velmora::Dentwork::Hurdles
