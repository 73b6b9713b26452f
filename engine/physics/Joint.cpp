/*
 * Holds a joint's settings and ties its lifetime to the current PhysicsWorld. Enabling adds the
 * joint to the world; disabling or destroying it takes it out again if it is registered. Most
 * setters store their value and call MarkDirty, which leaves the rebuild to the world, while
 * Reconfigure changes the live constraint in place.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

Joint::Joint() = default;

Joint::~Joint() {
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveJoint(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->AddJoint(*this);
}

void Joint::OnDisable() {
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveJoint(*this);
    }
}

Rigidbody* Joint::connectedBody() const {
    return connectedBody_.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    reported_ = false;
    MarkDirty();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void Joint::SetAxis(const glm::vec3& axis) {
    axis_ = axis;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const glm::vec3& anchor) {
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    MarkDirty();
}

void Joint::SetConnectedMassScale(float scale) {
    // Negative scales become 0, so -1 decouples the connected body just as 0 does.
    connectedMassScale_ = scale < 0 ? 0 : scale;
    MarkDirty();
}

glm::vec3 Joint::currentForce() const {
    return constraint_ && feedback_ ? ToGlm(feedback_->m_appliedForceBodyA) : glm::vec3(0.0f);
}

glm::vec3 Joint::currentTorque() const {
    return constraint_ && feedback_ ? ToGlm(feedback_->m_appliedTorqueBodyA) : glm::vec3(0.0f);
}

glm::quat Joint::LocalFrameRotation() const {
    return BasisFrom(axis_, glm::vec3(0, 1, 0));
}

void Joint::MarkDirty() {
    if (!registered_)
        return;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->MarkJointDirty(*this);
}

void Joint::Reconfigure() {
    if (!constraint_)
        return;
    Configure(*constraint_);
    // Bullet does not solve sleeping bodies, so without waking both ends the new settings would
    // have no effect until something else disturbed them.
    constraint_->getRigidBodyA().activate(true);
    constraint_->getRigidBodyB().activate(true);
}

glm::quat Joint::BasisFrom(const glm::vec3& primary, const glm::vec3& secondary) {
    // A near-zero axis falls back to x, as normalizing it would divide by zero.
    glm::vec3 x = glm::dot(primary, primary) > 1e-12f ? glm::normalize(primary) : glm::vec3(1, 0, 0);
    // Removes the part of `secondary` that lies along x, leaving y perpendicular to it.
    glm::vec3 y = secondary - x * glm::dot(secondary, x);
    // For example, primary and secondary both (0, 1, 0) leave y zero; x.y is 1, so the helper is
    // (0, 0, 1) and z becomes (1, 0, 0).
    if (glm::dot(y, y) < 1e-10f) {
        // The secondary axis is parallel to the primary one: pick any perpendicular.
        glm::vec3 helper = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        y = helper - x * glm::dot(helper, x);
    }
    y = glm::normalize(y);
    glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace dw
