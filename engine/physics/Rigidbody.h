#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace dw {

class Collider;

/// A simulated body: one btRigidBody whose shape is the compound of the colliders on its object
/// and on children without a body of their own. Code that moves the object's transform teleports
/// the body; after each fixed step the body's pose is written back to the transform (through the
/// hierarchy, so a body may sit under another body's object). Velocities are world space, m/s and
/// rad/s.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms.
    float mass() const { return mass_; }
    /// Sets the mass; zero or negative masses are refused with a log error.
    void SetMass(float mass);
    /// Linear drag: the velocity shrinks by a factor 1 / (1 + drag × step) per fixed step.
    float drag() const { return drag_; }
    /// Sets the linear drag (0 or more).
    void SetDrag(float drag);
    /// Angular drag, read like drag for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    /// Sets the angular drag (0 or more).
    void SetAngularDrag(float drag);
    /// Whether the world's gravity acts on the body.
    bool useGravity() const { return useGravity_; }
    /// Turns gravity on or off for this body.
    void SetUseGravity(bool use);
    /// True when only code moves the body (through its transform); it still pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    /// Switches between kinematic and dynamic at any time; contacts are kept.
    void SetIsKinematic(bool kinematic);
    /// True when in the last physics step the body touched a collider that does not move by
    /// itself (one without a body, or a kinematic one: ground, walls, fixed obstacles).
    bool isTouchingFixed() const { return touchingFixed_; }
    /// How the transform follows the body between fixed steps.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    /// Sets the interpolation mode.
    void SetInterpolation(RigidbodyInterpolation mode);
    /// The position and rotation locks (world axes).
    RigidbodyConstraints constraints() const { return constraints_; }
    /// Sets the locks; locked axes also lose their current velocity.
    void SetConstraints(RigidbodyConstraints constraints);

    /// Centre of mass in the object's local coordinates (automatic from the colliders until set).
    glm::vec3 centerOfMass() const;
    /// Sets the centre of mass in local coordinates; the body keeps its place in the world.
    void SetCenterOfMass(const glm::vec3& local);
    /// Returns to the automatic centre of mass.
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    glm::vec3 worldCenterOfMass() const;

    /// Linear velocity of the centre of mass, m/s.
    glm::vec3 velocity() const;
    /// Sets the linear velocity, m/s.
    void SetVelocity(const glm::vec3& velocity);
    /// Angular velocity, rad/s.
    glm::vec3 angularVelocity() const;
    /// Sets the angular velocity, rad/s.
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Velocity of the body at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Adds a world-space force (see ForceMode for the units).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the object's local axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a world-space torque (Acceleration and VelocityChange ignore the inertia).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque given in the object's local axes.
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a world-space force at a world point, which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);

    /// True while Bullet has put the body to sleep.
    bool IsSleeping() const;
    /// Wakes the body up.
    void WakeUp();

    template <class V>
    void Reflect(V& v) {
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("isKinematic", isKinematic_);
        v("interpolation", interpolation_);
        v("constraints", constraints_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    /// Engine-internal: the Bullet body (null while the object is inactive).
    btRigidBody* bulletBody() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    friend class PhysicsOwners;
    friend class ContactTracker;
    void ApplyMassAndFlags();
    void ApplyDamping();
    void ApplyFactors();
    glm::mat3 WorldInertia() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 centerOfMass_{0.0f};  // local; automatic unless comSet_
    bool comSet_ = false;

    // Simulation state, kept by PhysicsWorld.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> members_;             // solid colliders attached to this body
    std::vector<Ref<Collider>> childColliders_;  // in compound child order
    glm::vec3 comOffset_{0.0f};                  // centre of mass from the object origin, object axes, metres
    glm::vec3 localInertia_{1.0f};
    glm::vec3 preStepVelocity_{0.0f};
    glm::vec3 previousPosition_{0.0f};
    glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 currentPosition_{0.0f};
    glm::quat currentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t poseVersion_ = ~0ull;
    float dampingStep_ = 0.0f;
    bool registered_ = false;
    bool queued_ = false;
    bool hasStepPose_ = false;
    bool belowBody_ = false;    // an object above has a Rigidbody (kept by the sorting of the bodies)
    bool movedByCode_ = false;  // Render: code moved the transform since the step
    bool touchingFixed_ = false;
};

}  // namespace dw
