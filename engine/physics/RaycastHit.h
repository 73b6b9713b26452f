#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace dw {

class Collider;
class Rigidbody;

/// What a ray hit: the collider, its body, the point, the surface normal and the distance.
struct RaycastHit {
    /// World point of the hit.
    glm::vec3 point{0.0f};
    /// Surface normal at the hit, unit length.
    glm::vec3 normal{0.0f};
    /// Distance from the ray's origin, metres.
    float distance = 0.0f;
    /// The collider that was hit.
    Ref<Collider> collider;
    /// The body of that collider, empty for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace dw
