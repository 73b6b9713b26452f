#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"
#include "engine/vehiclekit/VertexDamage.h"
#include "engine/vehiclekit/WreckPieces.h"

namespace dw {

class CarController;
class Collision;
class GameObject;
class Mesh;
class MeshFilter;
class WheelCollider;

/// The crash damage of one vehicle, next to its CarController: dents its meshes around contact
/// points, wears and takes off wheels, hands hits to the body panels (components implementing
/// DamagePanel) and repairs all of it. Wheels and panels that came off stay in the world as
/// wreck pieces (KitSettings::maxWreckPieces of them). The controller gives it each collision after
/// the player-collision event.
class DamageModule : public Component {
public:
    DamageModule();
    ~DamageModule() override;

    /// Vertices closer than this to a contact (mesh space) move, metres.
    float damageRadius = 0.5f;
    /// Spread of the random part of each push (in thousandths of the push direction).
    float vertexRandomisation = 2.0f;
    /// Dent depth per unit of impulse.
    float damageMultiplier = 0.15f;
    /// Farthest a vertex may move from its undamaged place, metres (0: no limit).
    float maxDamage = 0.25f;
    /// Derived impulses (|impulse| / 10000) below this do nothing.
    float minimumCollisionImpulse = 0.05f;
    /// Layers of the objects whose hits damage the vehicle.
    LayerMask damageFilter = LayerMask::Everything();
    /// Whether heavy hits near a wheel wear it and can take it off.
    bool wheelDamage = true;
    /// Reach of a hit around a wheel's rim, metres.
    float wheelDamageRadius = 0.4f;
    /// Wheel health lost per unit of derived impulse.
    float wheelDamageMultiplier = 40.0f;
    /// How fast the drawn mesh follows the dents, per second.
    float deformSpeed = 12.0f;
    /// The tint of scraped paint, multiplied into a dented vertex's colour...
    Color scuffColor{0.5f, 0.47f, 0.45f, 1.0f};
    /// ...in full once the vertex is this many metres from its undamaged place (in part before).
    float scuffDepth = 0.12f;

    /// Records the deformable meshes of `meshFilters` (readable ones not inside a wheel), their
    /// undamaged and damaged vertex copies, and the panels of the controller's object tree,
    /// inactive ones included. Counts as initialised afterwards.
    void Initialize(CarController& controller, const std::vector<MeshFilter*>& meshFilters);
    /// True once Initialize has run.
    bool isInitialized() const { return initialized_; }
    /// One collision of the vehicle: dents, wheel wear and panel hits (see DerivedImpulse).
    void ProcessCollision(CarController& controller, const Collision& collision);
    /// The panel step for `contacts` of `collision`: each panel (active, in list order) closer than
    /// its MaxContactMagnitude to a contact point takes OnCollision(collision, impulse), once per
    /// such point.
    void DispatchToPanels(const Collision& collision, const std::vector<ContactPoint>& contacts,
                          float impulse);
    /// A dent that pushes the vertices near `point` (world) upward by impulse × multiplier / 50.
    void DamageClosestMesh(const glm::vec3& point, float impulse);
    /// Meshes back to their undamaged vertices, wheels back on, every panel's repair called.
    void Repair();
    /// Takes a wheel off: its object is switched off and a loose wheel body drops in its place,
    /// spinning as it turned and rolling on its tyre.
    void DetachWheel(WheelCollider& wheel);

    /// The impulse the module works with: |impulse| / 10000, 0 below `minimum`, at most 10000.
    static float DerivedImpulse(const glm::vec3& impulse, float minimum);

    /// The meshes being deformed, in order.
    std::vector<MeshFilter*> deformableMeshes() const;
    /// Number of deformable meshes.
    size_t meshCount() const { return meshes_.size(); }
    /// The vertex copies of deformable mesh `index`.
    const VertexDamage& vertexCopies(size_t index) const { return meshes_.at(index).copies; }
    /// Goes up each time a dent or a repair changes the damaged copy of mesh `index`.
    uint32_t meshRevision(size_t index) const { return meshes_.at(index).revision; }
    /// Draws mesh `index` with `vertices` (a replay of its dents), normals and scuffs redone round
    /// the `changed` ones; the damaged copy stays as it is. `on`, when given, is drawn instead: a
    /// copy of that mesh (the piece a panel left).
    void ShowVertices(size_t index, const std::vector<glm::vec3>& vertices,
                      const std::vector<uint32_t>& changed, Mesh* on = nullptr);
    /// The panels found at initialisation (entries become null once destroyed).
    const std::vector<Ref<Component>>& panels() const { return panels_; }
    /// True while the drawn meshes are still moving toward the damaged copies.
    bool isDeforming() const { return deforming_; }
    /// Loose wheels and the pieces of panels that came off still in the world, oldest first.
    std::vector<GameObject*> wreckPieces() const { return wreck_.pieces(); }

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v("damageRadius", damageRadius);
        v("vertexRandomisation", vertexRandomisation);
        v("damageMultiplier", damageMultiplier);
        v("maxDamage", maxDamage);
        v("minimumCollisionImpulse", minimumCollisionImpulse);
        v("damageFilter", damageFilter);
        v("wheelDamage", wheelDamage);
        v("wheelDamageRadius", wheelDamageRadius);
        v("wheelDamageMultiplier", wheelDamageMultiplier);
        v("deformSpeed", deformSpeed);
        v("scuffColor", scuffColor);
        v("scuffDepth", scuffDepth);
    }

private:
    struct DeformableMesh {
        Ref<MeshFilter> filter;
        VertexDamage copies;
        std::vector<glm::vec3> undamagedNormals;
        // Per vertex, how far it was drawn moving since its normals and scuff were last redone.
        std::vector<float> unshaded;
        uint32_t revision = 0;
        bool reshadedLastFrame = false;  // settling vertices are redone every other frame
    };

    /// A contact's dent of one mesh, waiting for its frame (points in the mesh's space as they
    /// were at the contact).
    struct PendingDent {
        size_t mesh;
        glm::vec3 point;
        glm::vec3 direction;
        float amount;
        uint64_t frame;  // Time::frameCount() when it was queued
    };

    DentLimits Limits() const { return {damageRadius, vertexRandomisation, maxDamage}; }
    /// Applies up to `budget` waiting dents, oldest first, of those queued before this frame.
    void ApplyPendingDents(size_t budget);
    /// Moves the drawn vertices of `entry` a frame's `blend` towards the dented copy; true while
    /// some are still on their way.
    bool Settle(DeformableMesh& entry, Mesh& mesh, float blend);
    bool InsideWheel(const MeshFilter& filter) const;
    void DeformMeshes(const Collision& collision, float impulse);
    void Scuff(Mesh& mesh, const std::vector<glm::vec3>& undamaged, const std::vector<uint32_t>& moved) const;
    void DamageWheels(const Collision& collision, float impulse);
    /// Leaves a wreck piece for each panel that came off and has been switched off since.
    void KeepSwitchedOffPanels();
    void ClearWreck();

    Ref<CarController> controller_;
    std::vector<DeformableMesh> meshes_;
    std::vector<Ref<Component>> panels_;
    std::vector<bool> panelKept_;  // per panel: its wreck piece was made
    WreckPieces wreck_;
    std::mt19937 random_;
    bool initialized_ = false;
    bool deforming_ = false;
    // The frame's vertices whose normals and scuff are redone, kept to spare an allocation a mesh.
    std::vector<uint32_t> moved_;
    std::vector<PendingDent> pending_;
    size_t nextPending_ = 0;
};

}  // namespace dw
