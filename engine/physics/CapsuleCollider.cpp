#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace dw {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    MarkShapeChanged();
}

void CapsuleCollider::WorldSize(const glm::vec3& scale, float& radius, float& halfSegment) const {
    glm::vec3 s = glm::abs(scale);
    int axis = std::clamp(direction_, 0, 2);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = radius_ * across;
    halfSegment = std::max(0.0f, height_ * along * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale, std::string& error) const {
    if (direction_ < 0 || direction_ > 2) {
        error = "capsule direction must be 0, 1 or 2";
        return nullptr;
    }
    float r = 0, half = 0;
    WorldSize(scale, r, half);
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
    WorldSize(transform()->lossyScale(), r, half);
    glm::vec3 axis(0.0f);
    axis[std::clamp(direction_, 0, 2)] = 1.0f;
    glm::vec3 c = WorldCenter();
    glm::vec3 dir = transform()->TransformDirection(axis);
    float t = std::clamp(glm::dot(point - c, dir), -half, half);
    glm::vec3 onSegment = c + dir * t;
    glm::vec3 d = point - onSegment;
    float len = glm::length(d);
    if (len <= r)
        return point;
    return onSegment + d * (r / len);
}

}  // namespace dw
