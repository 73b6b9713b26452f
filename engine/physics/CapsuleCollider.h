#pragma once

#include "engine/physics/Collider.h"

namespace dw {

/// A capsule collider: total `height` along the local axis `direction` (0 = x, 1 = y, 2 = z) with
/// hemispherical ends of `radius`.
class CapsuleCollider : public Collider {
public:
    /// Radius in local units.
    float radius() const { return radius_; }
    /// Sets the radius (must be above 0).
    void SetRadius(float radius);
    /// Total height including the caps, local units.
    float height() const { return height_; }
    /// Sets the total height (below twice the radius the capsule is a sphere).
    void SetHeight(float height);
    /// The local axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    /// Sets the axis.
    void SetDirection(int direction);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;

protected:
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;

private:
    /// Radius and half length of the middle segment at world scale `scale`.
    void WorldSize(const glm::vec3& scale, float& radius, float& halfSegment) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace dw
