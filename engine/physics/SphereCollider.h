#pragma once

#include "engine/physics/Collider.h"

namespace dw {

/// A sphere collider of `radius` around the centre; the radius scales with the largest axis scale.
class SphereCollider : public Collider {
public:
    /// Radius in local units.
    float radius() const { return radius_; }
    /// Sets the radius (must be above 0).
    void SetRadius(float radius);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("radius", radius_);
    }

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;

protected:
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace dw
