#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "game/hurdles/HurdleImpact.h"
#include "game/hurdles/HurdleType.h"

namespace Velmora::Dentwork::Hurdles {

/// An obstacle's reaction to being hit: a damageable hurdle dents its own meshes around the
/// contact points of every hard enough collision; a non-damageable one only logs the hit.
class Hurdle : public dw::Behaviour {
public:
    /// Vertex positions of one mesh, mesh-local; owned copies.
    struct originalMeshVerts {
        /// The positions, in the mesh's vertex order.
        std::vector<glm::vec3> meshVerts;
    };

    /// Gathers the readable meshes of a damageable hurdle and copies their vertices.
    void Awake() override;
    /// Dents a damageable hurdle by the collision's impulse, or logs a non-damageable one's hit.
    void OnCollisionEnter(const dw::Collision& collision) override;
    /// Logs the break force of a joint of this object that broke.
    void OnJointBreak(float breakForce) override;

    /// The deformable meshes found at creation, in tree order (empty unless damageable).
    const std::vector<dw::Ref<dw::MeshFilter>>& MeshFilters() const { return meshFilters; }
    /// The undamaged vertex positions, one entry per deformable mesh.
    const std::vector<originalMeshVerts>& OriginalMeshData() const { return originalMeshData; }
    /// The current dented vertex positions, one entry per deformable mesh.
    const std::vector<originalMeshVerts>& DamagedMeshData() const { return damagedMeshData; }

    template <class V>
    void Reflect(V& v) {
        v("hurdleType", hurdleType);
        v("hurdleImpact", hurdleImpact);
        v("damageRadius", damageRadius);
        v("randomizeVertices", randomizeVertices);
        v("damageMultiplier", damageMultiplier);
        v("maximumDamage", maximumDamage);
    }

private:
    /// Moves the damaged copies' vertices near each contact point, then shows them on the meshes.
    void DamageMesh(const dw::Collision& collision, float impulse);

    /// How the hurdle reacts to collisions (content).
    HurdleType hurdleType = HurdleType::None;
    /// The impact class (content).
    HurdleImpact hurdleImpact = HurdleImpact::None;
    /// Vertices closer than this to a contact point are dented, mesh-local metres (content).
    float damageRadius = 0.5f;
    /// Half-width of the random jitter of the dent direction (content).
    float randomizeVertices = 1.0f;
    /// Dent strength scale (content).
    float damageMultiplier = 1.0f;
    /// Farthest a vertex may move from its undamaged position, mesh-local metres; 0 or less is no limit
    /// (content).
    float maximumDamage = 0.5f;
    /// The deformable meshes, in tree order; built at creation.
    std::vector<dw::Ref<dw::MeshFilter>> meshFilters;
    /// Impulse below which a collision does nothing, newton-seconds.
    float minimumCollisionImpulse = 0.5f;
    /// Undamaged vertex positions, one entry per mesh of meshFilters.
    std::vector<originalMeshVerts> originalMeshData;
    /// Current dented vertex positions, one entry per mesh of meshFilters.
    std::vector<originalMeshVerts> damagedMeshData;
    /// Draws the dent direction's jitter; fixed seed, so a run replays the same dents.
    std::mt19937 random_{0x48757264u};
};

}  // namespace Velmora::Dentwork::Hurdles
