/*
 * Builds the Bullet shape of a cylinder and finds the point of the solid nearest to a given one,
 * both from the world radius and half height that WorldSize works out for a scale.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace dw {

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(const glm::vec3& scale,
                                                              std::string& error) const {
    if (direction_ < 0 || direction_ > 2) {
        error = "cylinder direction must be 0, 1 or 2";
        return nullptr;
    }
    float r = 0, half = 0;
    WorldSize(scale, r, half);
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(radius_ > 0) || !(height_ > 0) || !(r > 0) || !(half > 0)) {
        error = "cylinder radius and height must be above 0";
        return nullptr;
    }
    if (direction_ == 0)
        return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
    if (direction_ == 2)
        return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
    return std::make_unique<btCylinderShape>(btVector3(r, half, r));
}

glm::vec3 CylinderCollider::ClosestPointWorld(const glm::vec3& point) const {
    float r = 0, half = 0;
    WorldSize(transform()->lossyScale(), r, half);
    const glm::vec3 c = WorldCenter();
    const glm::vec3 dir = WorldAxis();
    const float along = glm::dot(point - c, dir);
    const glm::vec3 radial = point - c - dir * along;
    const float out = glm::length(radial);
    // Length and radius are limited separately: with r 1 and half 2, a point 5 along and 3 out
    // lands 2 along and 1 out, while an inside point comes back unchanged.
    return c + dir * std::clamp(along, -half, half) + (out > r ? radial * (r / out) : radial);
}

}  // namespace dw
