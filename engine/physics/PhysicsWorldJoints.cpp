// PhysicsWorld: the joints, from registration to Bullet constraints, connected bodies and breaks.
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsOwners.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.registered_)
        return;
    j.registered_ = true;
    joints_.push_back(&j);
    MarkJointDirty(j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j.registered_)
        return;
    TearDownJoint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
    j.registered_ = false;
}

// queued_ keeps a joint from entering dirtyJoints_ twice, however many settings change before the
// queue is handled.
void PhysicsWorld::MarkJointDirty(Joint& j) {
    if (j.queued_)
        return;
    j.queued_ = true;
    dirtyJoints_.emplace_back(&j);
}

// BuildJoint can meet the same problem on every rebuild, so reported_ holds a joint to one error
// for as long as it is set.
void PhysicsWorld::ReportJoint(Joint& j, const std::string& problem) {
    if (j.reported_)
        return;
    j.reported_ = true;
    Debug::LogError(j.TypeName() + " on " + j.gameObject()->name() + ": " + problem +
                    "; the joint does nothing");
}

void PhysicsWorld::BuildJoint(Joint& j) {
    TearDownJoint(j);
    if (j.broken_)
        return;
    Rigidbody* own = j.gameObject()->GetComponent<Rigidbody>();
    if (!own)
        return ReportJoint(j, "it needs a Rigidbody on the same object");
    // A body that is not in the world is no error: the joint is left without a constraint and
    // nothing is logged.
    if (!own->registered_)
        return;
    Rigidbody* other = nullptr;
    // An empty reference joins the body to the world, while a set reference that no longer
    // resolves is an error.
    if (!j.connectedBody_.IsEmpty()) {
        other = j.connectedBody_.Get();
        if (!other || other->isDestroying())
            return ReportJoint(j, "its connected body was destroyed");
        if (other == own)
            return ReportJoint(j, "it is connected to its own body");
        if (!other->registered_)
            return;  // the connected body is switched off; the joint waits for it
    }
    Transform* t = j.transform();
    glm::vec3 anchorWorld = t->TransformPoint(j.anchor_);
    glm::quat frameRotation = glm::normalize(t->rotation() * j.LocalFrameRotation());
    // Bullet wants each frame relative to the body's own transform, whose origin is the centre of
    // mass and not the object's origin. With the body unrotated at (0, 1.5, 0), an anchor at (0,
    // 2, 0) gives a frame origin of (0, 0.5, 0).
    btTransform frameA =
        own->body_->getWorldTransform().inverse() * MakeBtTransform(anchorWorld, frameRotation);
    glm::vec3 connectedWorld;
    if (other) {
        // The automatic anchor is taken afresh from the present poses on each build, so the joint
        // starts with no linear offset. Without a connected body the anchor is a world position.
        if (j.autoConfigureConnectedAnchor_)
            j.connectedAnchor_ = other->transform()->InverseTransformPoint(anchorWorld);
        connectedWorld = other->transform()->TransformPoint(j.connectedAnchor_);
    } else {
        if (j.autoConfigureConnectedAnchor_)
            j.connectedAnchor_ = anchorWorld;
        connectedWorld = j.connectedAnchor_;
    }
    btTransform worldFrameB = MakeBtTransform(connectedWorld, frameRotation);
    // A connected mass scale of 0 or less makes the joint one-way: the constraint is tied to a
    // zero-mass kinematic proxy, so the own body is pulled but the connected body feels no
    // reaction.
    j.decoupled_ = other && j.connectedMassScale_ <= 0;
    j.ownBody_ = own;
    j.otherBody_ = other;
    btRigidBody* rbB = &btTypedConstraint::getFixedBody();
    btTransform frameB = worldFrameB;
    if (other) {
        frameB = other->body_->getWorldTransform().inverse() * worldFrameB;
        rbB = other->body_.get();
        if (j.decoupled_) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, emptyShape_.get());
            j.proxy_ = std::make_unique<btRigidBody>(info);
            j.proxy_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            FollowConnectedBody(j);
            rbB = j.proxy_.get();
        }
    }
    j.constraint_ =
        std::make_unique<btGeneric6DofSpring2Constraint>(*own->body_, *rbB, frameA, frameB, RO_XYZ);
    j.Configure(*j.constraint_);
    if (!j.feedback_)
        j.feedback_ = std::make_unique<btJointFeedback>();
    *j.feedback_ = btJointFeedback();
    // The feedback object is reused across builds, so loads from an earlier constraint must not
    // reach CheckJointBreaks.
    j.feedback_->m_appliedForceBodyA.setZero();
    j.feedback_->m_appliedTorqueBodyA.setZero();
    j.constraint_->setJointFeedback(j.feedback_.get());
    j.constraint_->enableFeedback(true);
    // Bullet's flag concerns the two bodies of the constraint, and in a decoupled joint the second
    // one is the proxy. The real pair is therefore told to ignore each other directly below, which
    // TearDownJoint undoes.
    bool linkedNoCollide = other && !j.enableCollision_ && !j.decoupled_;
    world_->addConstraint(j.constraint_.get(), linkedNoCollide);
    if (j.decoupled_ && !j.enableCollision_) {
        own->body_->setIgnoreCollisionCheck(other->body_.get(), true);
        other->body_->setIgnoreCollisionCheck(own->body_.get(), true);
    }
    own->body_->activate(true);
    if (other)
        other->body_->activate(true);
}

void PhysicsWorld::TearDownJoint(Joint& j) {
    if (j.constraint_) {
        // The world keeps a plain pointer, so the constraint leaves it before being freed. The
        // proxy is freed last because the constraint refers to it.
        world_->removeConstraint(j.constraint_.get());
        if (j.decoupled_ && j.ownBody_ && j.otherBody_) {
            j.ownBody_->body_->setIgnoreCollisionCheck(j.otherBody_->body_.get(), false);
            j.otherBody_->body_->setIgnoreCollisionCheck(j.ownBody_->body_.get(), false);
        }
        if (j.ownBody_)
            j.ownBody_->body_->activate(true);
        if (j.otherBody_)
            j.otherBody_->body_->activate(true);
        j.constraint_.reset();
    }
    j.proxy_.reset();
    j.ownBody_ = nullptr;
    j.otherBody_ = nullptr;
}

void PhysicsWorld::FollowConnectedBody(Joint& j) {
    const btRigidBody& other = *j.otherBody_->body_;
    j.proxy_->setWorldTransform(other.getWorldTransform());
    j.proxy_->setInterpolationWorldTransform(other.getWorldTransform());
    j.proxy_->setLinearVelocity(other.getLinearVelocity());
    j.proxy_->setAngularVelocity(other.getAngularVelocity());
}

// Compares the loads Bullet last wrote into the feedback with the two limits. With limits of 100
// for force and 50 for torque, a load of 80 and 60 breaks the joint by torque and queues 60; if
// both are exceeded, the force is reported.
void PhysicsWorld::CheckJointBreaks() {
    for (Joint* j : joints_) {
        if (!j->constraint_ || j->broken_ || !j->constraint_->isEnabled())
            continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_))
            continue;
        float force = j->feedback_->m_appliedForceBodyA.length();
        float torque = j->feedback_->m_appliedTorqueBodyA.length();
        bool byForce = force > j->breakForce_;
        if (!byForce && !(torque > j->breakTorque_))
            continue;
        // Disabling leaves the constraint in the world until TearDownJoint, and broken_ stops
        // BuildJoint from making a new one.
        j->constraint_->setEnabled(false);
        j->broken_ = true;
        tracker_.QueueJointBreak(*j, byForce ? force : torque);
    }
}

}  // namespace dw
