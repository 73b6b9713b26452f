/*
 * Dents the meshes of a damageable hurdle where something hits it, and only logs for the other
 * reactions. Creation collects the usable meshes and two vertex copies of each, one kept untouched
 * and one that gathers the dents. A hard enough collision then moves vertices of the second copy,
 * holds them within reach of the first, and uploads the result. The three lists run in parallel by
 * index, so they must be filled and emptied together.
 */
#include "game/hurdles/Hurdle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

namespace Velmora::Dentwork::Hurdles {

namespace {

// The strongest collision that still counts, newton-seconds: a harder one dents like this one.
constexpr float kImpulseCap = 10000.0f;
// The dent direction before jitter: world forward, scaled as the dent strength expects.
constexpr glm::vec3 kDentDirection(0.0f, 0.0f, 10.1f);

// A float the way the engine writes one by default: the shortest text that reads back the same
// value ("2500", "1234.5", "Infinity").
std::string DefaultFloatText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return dw::ShortestText(value);
}

}  // namespace

void Hurdle::Awake() {
    if (hurdleType != HurdleType::Damageable)
        return;
    // Emptying all three lists first keeps their indexes matched even if this runs again.
    meshFilters.clear();
    originalMeshData.clear();
    damagedMeshData.clear();
    for (dw::MeshFilter* filter : gameObject()->GetComponentsInChildren<dw::MeshFilter>(true)) {
        const dw::Mesh* shared = filter->sharedMesh();
        if (!shared) {
            dw::Debug::LogError("Not deformable mesh detected. Mesh filter of the " +
                                filter->gameObject()->name() + " has no mesh; it is left out of denting.");
            continue;
        }
        // Vertices are copied below, so a mesh that can't be read is dropped before anything is
        // pushed; a skipped mesh leaves no gap in any list.
        if (!shared->isReadable()) {
            dw::Debug::LogError(
                "Not deformable mesh detected. Mesh of the " + filter->gameObject()->name() +
                " isReadable is false; Read/Write must be enabled in import settings for this model!");
            continue;
        }
        dw::Mesh* mesh = filter->mesh();  // this object's own copy, so a dent stays on this hurdle
        mesh->MarkDynamic();
        meshFilters.emplace_back(filter);
        // Both copies start equal, so an unhit vertex has moved 0 from its origin when the damage
        // limit is measured.
        originalMeshData.push_back({mesh->vertices()});
        damagedMeshData.push_back({mesh->vertices()});
    }
}

void Hurdle::OnCollisionEnter(const dw::Collision& collision) {
    switch (hurdleType) {
        case HurdleType::Damageable: {
            float impulse = glm::length(collision.impulse());
            // Also turns a NaN impulse (a broken contact) into no dent.
            if (!(impulse >= minimumCollisionImpulse))
                impulse = 0.0f;
            // Capping after the threshold test also brings an infinite impulse down to a finite
            // strength.
            impulse = std::min(impulse, kImpulseCap);
            if (impulse > 0.0f)
                DamageMesh(collision, impulse);
            break;
        }
        case HurdleType::NonDamageabele:
            dw::Debug::Log("#Tegrin this hurdle is " + std::string(dw::EnumToName(hurdleType)) +
                           " Check break force");
            break;
        case HurdleType::None:
            break;
    }
}

void Hurdle::OnJointBreak(float breakForce) {
    dw::Debug::Log("A joint has just been broken!, force: " + DefaultFloatText(breakForce));
}

void Hurdle::DamageMesh(const dw::Collision& collision, float impulse) {
    const float radius2 = damageRadius * damageRadius;
    // With the default multiplier 1, an impulse of 0.5 gives 0.01, a shift of about 0.1 along the
    // dent direction; an impulse of 5 gives about 1.01, which the default limit cuts to 0.5.
    const float strength = impulse * (damageMultiplier / 50.0f);
    // Turns the world dent direction into the hurdle's own axes: on a hurdle yawed 90 degrees,
    // world +z becomes local -x.
    const glm::quat toHurdle = glm::inverse(transform()->rotation());
    for (size_t m = 0; m < meshFilters.size() && m < damagedMeshData.size(); ++m) {
        dw::MeshFilter* filter = meshFilters[m].Get();
        if (!filter || !filter->gameObject()->activeInHierarchy())
            continue;
        std::vector<glm::vec3>& damaged = damagedMeshData[m].meshVerts;
        const std::vector<glm::vec3>& original = originalMeshData[m].meshVerts;
        bool moved = false;
        for (const dw::ContactPoint& contact : collision.contacts()) {
            // Reset for each contact, so jitter gathered at one contact point doesn't leak into
            // the next.
            glm::vec3 direction = kDentDirection;
            const glm::vec3 point = filter->transform()->InverseTransformPoint(contact.point);
            for (size_t i = 0; i < damaged.size(); ++i) {
                glm::vec3& v = damaged[i];
                // Measured from the already dented position, so earlier hits and earlier contacts
                // of this collision affect which vertices are reached.
                const glm::vec3 offset = v - point;
                if (!(glm::dot(offset, offset) < radius2))
                    continue;
                if (randomizeVertices > 0.0f) {
                    std::uniform_real_distribution<float> pick(-randomizeVertices, randomizeVertices);
                    // Three separate statements fix the draw order; as constructor arguments they
                    // could be evaluated in any order, and the same seed could give different
                    // dents.
                    const float x = pick(random_);
                    const float y = pick(random_);
                    const float z = pick(random_);
                    direction += glm::vec3(x, y, z) / 1000.0f;  // carries over to the next vertices
                }
                v += (toHurdle * direction) * strength;
                if (maximumDamage > 0.0f) {
                    const glm::vec3& o = original[i];
                    const float distance = glm::distance(v, o);
                    // Pulls the vertex back along its own line of travel: 2.0 away with a limit of
                    // 0.5 ends 0.5 away. The division is by more than the positive limit, never by
                    // zero.
                    if (distance > maximumDamage)
                        v = o + (v - o) / distance * maximumDamage;
                }
                moved = true;
            }
        }
        dw::Mesh* mesh = filter->mesh();
        // A mesh swapped for another since creation is not ours to overwrite.
        if (!moved || !mesh || mesh->vertexCount() != static_cast<int>(damaged.size()))
            continue;
        mesh->SetVertices(damaged);
        // Normals and bounds derive from the positions, so they follow the upload, once per mesh
        // after all contacts.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
    }
}

}  // namespace Velmora::Dentwork::Hurdles
