#pragma once

#include "engine/physics/AxialCollider.h"

namespace dw {

/// A capsule collider: total `height` along the local axis `direction` (0 = x, 1 = y, 2 = z) with
/// hemispherical ends of `radius` (below twice the radius the capsule is a sphere).
class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(0.5f, 2.0f) {}

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;

protected:
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;

private:
    /// Radius and half length of the middle segment at world scale `scale`.
    void SegmentSize(const glm::vec3& scale, float& radius, float& halfSegment) const;
};

}  // namespace dw
