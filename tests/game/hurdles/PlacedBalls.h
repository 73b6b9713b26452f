#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/hurdles/SmileyCannonBall.h"

namespace Velmora::Dentwork::Hurdles {

/// The balls fired into a scene and not being removed; ball templates live in no built scene and
/// are left out.
inline std::vector<SmileyCannonBall*> PlacedBalls() {
    std::vector<SmileyCannonBall*> balls;
    for (SmileyCannonBall* ball : dw::Object::FindObjectsOfTypeAll<SmileyCannonBall>()) {
        const dw::Scene* scene = ball->gameObject()->scene();
        if (scene && scene->buildIndex() != -1 && !ball->gameObject()->isDestroying())
            balls.push_back(ball);
    }
    return balls;
}

}  // namespace Velmora::Dentwork::Hurdles
