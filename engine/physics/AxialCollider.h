#pragma once

#include "engine/physics/Collider.h"

namespace dw {

/// Base of the round colliders built along one local axis (capsule, cylinder): a `radius` across
/// the axis, a `height` along it and the axis itself, `direction` (0 = x, 1 = y, 2 = z).
class AxialCollider : public Collider {
public:
    /// Radius in local units.
    float radius() const { return radius_; }
    /// Sets the radius (must be above 0).
    void SetRadius(float radius);
    /// Length along the axis, local units (what it covers is the shape's own).
    float height() const { return height_; }
    /// Sets the length.
    void SetHeight(float height);
    /// The local axis: 0 = x, 1 = y, 2 = z.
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

protected:
    /// A shape of `radius` and `height` along the y axis.
    AxialCollider(float radius, float height) : radius_(radius), height_(height) {}
    /// The world-space radius and half height at world scale `scale`.
    void WorldSize(const glm::vec3& scale, float& radius, float& halfHeight) const;
    /// The unit world direction of the axis.
    glm::vec3 WorldAxis() const;

    float radius_;
    float height_;
    int direction_ = 1;
};

}  // namespace dw
