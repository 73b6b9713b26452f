/*
 * Builds a Bullet capsule and finds the nearest point on it, both from one segment size so that
 * query and simulation agree on the dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace dw {

void CapsuleCollider::SegmentSize(const glm::vec3& scale, float& radius, float& halfSegment) const {
    float halfHeight = 0;
    WorldSize(scale, radius, halfHeight);
    // Height 2 and radius 0.5 leave 0.5 each way; height 0.5 leaves 0, a sphere. The floor at zero
    // also keeps the bounds of std::clamp in ClosestPointWorld in order.
    halfSegment = std::max(0.0f, halfHeight - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale,
                                                             std::string& error) const {
    if (direction_ < 0 || direction_ > 2) {
        error = "capsule direction must be 0, 1 or 2";
        return nullptr;
    }
    float r = 0, half = 0;
    SegmentSize(scale, r, half);
    // The negated comparisons also turn down a NaN radius.
    if (!(radius_ > 0) || !(r > 0) || height_ < 0) {
        error = "capsule radius must be above 0 and height not negative";
        return nullptr;
    }
    if (direction_ == 0)
        return std::make_unique<btCapsuleShapeX>(r, 2 * half);
    if (direction_ == 2)
        return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
    return std::make_unique<btCapsuleShape>(r, 2 * half);
}

glm::vec3 CapsuleCollider::ClosestPointWorld(const glm::vec3& point) const {
    float r = 0, half = 0;
    SegmentSize(transform()->lossyScale(), r, half);
    const glm::vec3 c = WorldCenter();
    const glm::vec3 dir = WorldAxis();
    float t = std::clamp(glm::dot(point - c, dir), -half, half);
    glm::vec3 onSegment = c + dir * t;
    glm::vec3 d = point - onSegment;
    float len = glm::length(d);
    // Past this return len is above a radius of zero or more, so the division has a nonzero
    // divisor.
    if (len <= r)
        return point;
    return onSegment + d * (r / len);
}

}  // namespace dw
