/*
 * Builds a Bullet sphere from the local radius and finds the closest point in world space;
 * MakeShape takes the largest absolute axis scale because a Bullet sphere stays round.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace dw {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale, std::string& error) const {
    glm::vec3 s = glm::abs(scale);
    float r = radius_ * std::max({s.x, s.y, s.z});
    // The negated comparisons also refuse a NaN radius, which `<= 0` would let through.
    if (!(radius_ > 0) || !(r > 0)) {
        error = "sphere radius must be above 0";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

glm::vec3 SphereCollider::ClosestPointWorld(const glm::vec3& point) const {
    glm::vec3 c = WorldCenter();
    float r = radius_ * MaxAbsScale();
    glm::vec3 d = point - c;
    float len = glm::length(d);
    if (len <= r)
        return point;
    return c + d * (r / len);
}

}  // namespace dw
