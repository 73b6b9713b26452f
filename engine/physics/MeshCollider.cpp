/*
 * Turns shared triangle data into a Bullet BVH shape with the object's scale baked into its own
 * copy of the vertices. SetMesh stores the data and flags the shape as changed; MakeShape checks
 * the mesh and scale before building, and reports a refusal through `error` with a null result.
 */
#include "engine/physics/MeshCollider.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace dw {

namespace {

/// The vertex and index copies a Bullet mesh reads from; a base of the shape so they live as long.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;

    MeshStorage(const TriangleMeshData& mesh, const glm::vec3& scale) {
        vertices.reserve(mesh.vertices.size() * 3);
        for (const glm::vec3& v : mesh.vertices) {
            vertices.push_back(v.x * scale.x);
            vertices.push_back(v.y * scale.y);
            vertices.push_back(v.z * scale.z);
        }
        indices.assign(mesh.indices.begin(), mesh.indices.end());
        // Bullet keeps these pointers rather than copying the data, so neither vector may grow or
        // be reassigned afterwards. The strides are in bytes, three values per triangle or vertex.
        arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh.vertices.size()), vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    }
};

/// A BVH triangle mesh that owns the arrays it was built from.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    // Bases are built in declaration order and destroyed in reverse, so MeshStorage must stay
    // first: its arrays exist before the BVH reads them and outlast the Bullet shape.
    OwnedMeshShape(const TriangleMeshData& mesh, const glm::vec3& scale)
        : MeshStorage(mesh, scale), btBvhTriangleMeshShape(arrays.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMeshData> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale, std::string& error) const {
    if (!mesh_) {
        error = "no mesh is set";
        return nullptr;
    }
    // An empty text means the mesh is usable, and it also clears whatever `error` held before.
    error = mesh_->Problem();
    if (!error.empty())
        return nullptr;
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) {
        error = "the object's scale is zero on an axis";
        return nullptr;
    }
    return std::make_unique<OwnedMeshShape>(*mesh_, scale);
}

glm::vec3 MeshCollider::ClosestPointWorld(const glm::vec3& point) const {
    Debug::LogError("ClosestPoint on the MeshCollider of " + gameObject()->name() +
                    ": triangle meshes are not convex; the point is returned unchanged");
    return point;
}

}  // namespace dw
