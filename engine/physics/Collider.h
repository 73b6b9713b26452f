#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;

namespace dw {

class Rigidbody;

/// Base of the collider shapes. A collider belongs to the nearest Rigidbody on its object or an
/// ancestor and becomes part of that body's compound shape; without a body it is static. A trigger
/// collider never pushes anything: it reports OnTriggerEnter / OnTriggerExit instead.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// True for a trigger volume.
    bool isTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or a solid (takes effect at the next fixed step).
    void SetIsTrigger(bool trigger);
    /// The shape's centre in the object's local coordinates.
    const glm::vec3& center() const { return center_; }
    /// Moves the shape's centre (local coordinates).
    void SetCenter(const glm::vec3& center);
    /// The surface material, or null for the defaults (friction 0.6, bounciness 0).
    PhysicMaterial* sharedMaterial() const { return material_.Get(); }
    /// Sets the surface material.
    void SetSharedMaterial(PhysicMaterial* material);
    /// The body this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// The point of the collider closest to `point` (world space); `point` itself when inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    template <class V>
    void Reflect(V& v) {
        v("isTrigger", isTrigger_);
        v("center", center_);
        v("material", material_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    /// Engine-internal: makes the Bullet shape at world scale `scale` (null with `error` set when
    /// the settings are degenerate). The shape is centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& error) const = 0;
    /// Engine-internal: true for shapes that only static colliders can have (triangle meshes).
    virtual bool StaticOnly() const { return false; }

protected:
    /// The closest point in the collider's own space (scale applied by the caller's transforms).
    virtual glm::vec3 ClosestPointWorld(const glm::vec3& point) const = 0;
    /// Asks for a new Bullet shape at the next fixed step after a size change.
    void MarkShapeChanged();
    /// The centre in world space.
    glm::vec3 WorldCenter() const;
    /// The largest absolute component of the object's world scale.
    float MaxAbsScale() const;

private:
    friend class PhysicsWorld;
    friend class PhysicsOwners;
    friend class Rigidbody;
    void MarkChanged();

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    Ref<PhysicMaterial> material_;

    // Simulation state, kept by PhysicsWorld.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCompoundShape> ownCompound_;
    std::unique_ptr<btCollisionObject> ownObject_;
    Rigidbody* body_ = nullptr;         // compound member of this body
    Rigidbody* triggerBody_ = nullptr;  // the body a trigger rides on
    uint64_t poseVersion_ = ~0ull;
    bool registered_ = false;
    bool queued_ = false;
    bool shapeDirty_ = true;
};

}  // namespace dw
