#pragma once

#include "engine/physics/AxialCollider.h"

namespace dw {

/// A cylinder collider: `height` along the local axis `direction` (0 = x, 1 = y, 2 = z) with flat
/// ends of `radius` (a wheel or a barrel that rolls and falls flat).
class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(0.5f, 1.0f) {}

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;

protected:
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;
};

}  // namespace dw
