#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMeshData.h"

namespace dw {

/// A static triangle-mesh collider (road surfaces, ramps). Triangle meshes only collide as static
/// geometry: under a Rigidbody the collider is left out of the body with a log error.
class MeshCollider : public Collider {
public:
    /// The triangles, shared with whoever made them; null until set.
    const std::shared_ptr<const TriangleMeshData>& mesh() const { return mesh_; }
    /// Sets the triangles (the collider takes effect at the next fixed step).
    void SetMesh(std::shared_ptr<const TriangleMeshData> mesh);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
    }

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const override;
    bool StaticOnly() const override { return true; }

protected:
    /// Triangle meshes are not convex: logs an error and returns `point`.
    glm::vec3 ClosestPointWorld(const glm::vec3& point) const override;

private:
    std::shared_ptr<const TriangleMeshData> mesh_;
};

}  // namespace dw
