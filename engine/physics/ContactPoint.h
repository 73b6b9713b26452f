#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace dw {

class Collider;

/// One contact point of a collision, seen from the receiving side.
struct ContactPoint {
    /// World position of the contact (midway between the two surfaces).
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards the receiving one.
    glm::vec3 normal{0.0f};
    /// Signed distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    /// The receiving side's collider at this point.
    Ref<Collider> thisCollider;
    /// The other side's collider at this point.
    Ref<Collider> otherCollider;
};

}  // namespace dw
