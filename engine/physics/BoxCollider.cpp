#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace dw {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale, std::string& error) const {
    glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    if (!(size_.x > 0 && size_.y > 0 && size_.z > 0) || !(half.x > 0 && half.y > 0 && half.z > 0)) {
        error = "box size must be above 0 on every axis";
        return nullptr;
    }
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Keep Bullet's margin inside small boxes so the shape stays the size it was given.
    float smallest = std::min({half.x, half.y, half.z});
    if (shape->getMargin() > smallest * 0.5f)
        shape->setMargin(smallest * 0.5f);
    return shape;
}

glm::vec3 BoxCollider::ClosestPointWorld(const glm::vec3& point) const {
    // In the object's local space the box stays axis aligned whatever the scale.
    glm::vec3 local = transform()->InverseTransformPoint(point) - center();
    glm::vec3 half = glm::abs(size_) * 0.5f;
    glm::vec3 clamped = glm::clamp(local, -half, half);
    return transform()->TransformPoint(clamped + center());
}

}  // namespace dw
