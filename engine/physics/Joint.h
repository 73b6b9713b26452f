#pragma once

#include <limits>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btGeneric6DofSpring2Constraint;
class btRigidBody;
struct btJointFeedback;

namespace dw {

class Rigidbody;

/// Base of the joints: ties the Rigidbody on this object to a connected body or to the world, on
/// Bullet's btGeneric6DofSpring2Constraint. The constraint is (re)built at the next fixed step
/// after a change of bodies, anchors or axes, with the current relative pose as its rest pose.
/// A joint whose force or torque goes past its break threshold calls OnJointBreak(force) on the
/// components of its object and is then destroyed.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    /// The body at the other end, or null for the world.
    Rigidbody* connectedBody() const;
    /// Connects to another body (null: the world).
    void SetConnectedBody(Rigidbody* body);
    /// The anchor in this object's local coordinates.
    const glm::vec3& anchor() const { return anchor_; }
    /// Sets the anchor (local coordinates).
    void SetAnchor(const glm::vec3& anchor);
    /// The primary axis in this object's local coordinates.
    const glm::vec3& axis() const { return axis_; }
    /// Sets the primary axis (local coordinates).
    void SetAxis(const glm::vec3& axis);
    /// Whether the connected anchor is computed so that it meets the anchor at build time.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    /// Turns the automatic connected anchor on or off.
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// The anchor on the connected body (its local coordinates; world coordinates without one).
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    /// Sets the connected anchor (used when autoConfigureConnectedAnchor is off).
    void SetConnectedAnchor(const glm::vec3& anchor);
    /// Force in newtons above which the joint breaks (infinity: never).
    float breakForce() const { return breakForce_; }
    /// Sets the break force.
    void SetBreakForce(float force) { breakForce_ = force; }
    /// Torque in newton-metres above which the joint breaks (infinity: never).
    float breakTorque() const { return breakTorque_; }
    /// Sets the break torque.
    void SetBreakTorque(float torque) { breakTorque_ = torque; }
    /// Whether the two connected bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    /// Sets whether the connected bodies collide.
    void SetEnableCollision(bool enable);
    /// Scale of the connected body's mass as the joint sees it. Bullet's solver has no per-joint
    /// mass scaling, so it is honoured in two ways: 0 makes the connected body immovable for this
    /// joint (the joint holds on to a massless kinematic stand-in that takes the connected body's
    /// pose and velocity before every substep, so this body follows it and the connected body
    /// feels nothing); any value above 0 couples both bodies fully, as 1 does.
    float connectedMassScale() const { return connectedMassScale_; }
    /// Sets the connected-mass scale (see connectedMassScale()).
    void SetConnectedMassScale(float scale);
    /// The force the joint applied in the last fixed step, newtons (zero while not simulated).
    glm::vec3 currentForce() const;
    /// The torque the joint applied in the last fixed step, newton-metres.
    glm::vec3 currentTorque() const;

    template <class V>
    void Reflect(V& v) {
        v("connectedBody", connectedBody_);
        v("anchor", anchor_);
        v("axis", axis_);
        v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
        v("connectedAnchor", connectedAnchor_);
        v("breakForce", breakForce_);
        v("breakTorque", breakTorque_);
        v("enableCollision", enableCollision_);
        v("connectedMassScale", connectedMassScale_);
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Engine-internal: sets the six degrees of freedom of a new or live constraint.
    virtual void Configure(btGeneric6DofSpring2Constraint& constraint) const = 0;
    /// Engine-internal: the joint frame's rotation in this object's local space (x = axis).
    virtual glm::quat LocalFrameRotation() const;

protected:
    /// Rebuilds the constraint at the next fixed step.
    void MarkDirty();
    /// Applies Configure to the live constraint at once and wakes the bodies.
    void Reconfigure();
    /// Orthonormal joint basis with x along `primary` and y as close to `secondary` as possible.
    static glm::quat BasisFrom(const glm::vec3& primary, const glm::vec3& secondary);

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    glm::vec3 connectedAnchor_{0.0f};
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    float connectedMassScale_ = 1.0f;

    // Simulation state, kept by PhysicsWorld.
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    Rigidbody* ownBody_ = nullptr;
    Rigidbody* otherBody_ = nullptr;
    std::unique_ptr<btRigidBody> proxy_;  // decoupled joints: immovable stand-in for the connected body
    bool decoupled_ = false;
    bool registered_ = false;
    bool queued_ = false;
    bool reported_ = false;
    bool broken_ = false;
};

}  // namespace dw
