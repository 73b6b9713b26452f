/*
 * Turns the local radius and height into world units for shapes round one axis; each setter also
 * flags the Bullet shape as out of date.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace dw {

void AxialCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void AxialCollider::SetDirection(int direction) {
    direction_ = direction;
    MarkShapeChanged();
}

void AxialCollider::WorldSize(const glm::vec3& scale, float& radius, float& halfHeight) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(direction_, 0, 2);
    // The larger of the two cross scales wins: radius 0.5 on y at scale (2, 3, 4) gives 2.
    radius = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    halfHeight = height_ * s[axis] * 0.5f;
}

glm::vec3 AxialCollider::WorldAxis() const {
    glm::vec3 axis(0.0f);
    axis[std::clamp(direction_, 0, 2)] = 1.0f;
    return glm::normalize(transform()->TransformDirection(axis));
}

}  // namespace dw
