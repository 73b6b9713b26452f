#pragma once

#include "engine/physics/Collider.h"

namespace dw {

/// A box collider: `size` edge lengths in local coordinates around the centre.
class BoxCollider : public Collider {
public:
    /// Edge lengths in local coordinates.
    const glm::vec3& size() const { return size_; }
    /// Sets the edge lengths (each must be above 0).
    void SetSize(const glm::vec3& size);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("size", size_);
    }

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;

protected:
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace dw
