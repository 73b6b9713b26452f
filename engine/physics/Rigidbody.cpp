/*
 * Keeps the settings of a simulated body and passes them on to its Bullet body, whose lifetime and
 * registration lie with PhysicsWorld. Setters store the value first and then push it through the
 * Apply methods, which do nothing while there is no Bullet body, so the fields hold the settings
 * meanwhile. Changes to the centre of mass only mark the body dirty, and code that depends on the
 * result flushes the world before reading it. Velocities, forces and torques have no field here:
 * they go straight to Bullet and are dropped for a kinematic or absent body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace dw {

namespace {

// Gives 0 for a locked axis and 1 for a free one, so locking only Y yields (1, 0, 1).
glm::vec3 AxisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return {HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f};
}

/// Bullet's per-second damping that matches a drag of 1 / (1 + drag × step) per step.
float BulletDamping(float drag, float step) {
    if (drag <= 0 || step <= 0)
        return 0.0f;
    // Bullet multiplies the velocity by (1 - damping) to the power of the step, so the wanted
    // factor is raised to 1 / step to cancel that. Drag 2 at a step of 0.02 wants 1 / 1.04 =
    // 0.9615 per step; its 50th power is 0.141, giving a damping of 0.859. Equal substeps multiply
    // up to the same factor.
    float perStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world holds plain pointers to its bodies, so a body still registered must be taken out
    // before its memory goes.
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    // Reflect writes mass_ directly and so bypasses the check in SetMass. The negated test also
    // catches NaN.
    if (!(mass_ > 0)) {
        Debug::LogError("Rigidbody on " + gameObject()->name() + ": mass must be above 0 (got " +
                        std::to_string(mass_) + "); using 1");
        mass_ = 1.0f;
    }
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveBody(*this);
    }
}

void Rigidbody::OnTransformParentChanged() {
    if (registered_) {
        // The world handles parents before children, and a new parent can upset that order; this
        // only sets a flag.
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->MarkBodyOrderDirty();
    }
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0)) {
        Debug::LogError("Rigidbody on " + gameObject()->name() + ": mass must be above 0 (got " +
                        std::to_string(mass) + "); the mass stays " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyMassAndFlags();
}

void Rigidbody::SetDrag(float drag) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    drag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMassAndFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Applying an unchanged mode would still wake the body, and would clear the velocities of a
    // kinematic one.
    if (kinematic == isKinematic_)
        return;
    isKinematic_ = kinematic;
    ApplyMassAndFlags();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (comSet_ || !body_)
        return centerOfMass_;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->Flush();
    // comOffset_ is in metres along the object's axes, so dividing by the scale makes it local: 1
    // metre at scale 2 is 0.5. An axis scaled to 0 gives 0 instead of a division by zero.
    glm::vec3 scale = transform()->lossyScale();
    return glm::vec3(scale.x != 0 ? comOffset_.x / scale.x : 0, scale.y != 0 ? comOffset_.y / scale.y : 0,
                     scale.z != 0 ? comOffset_.z / scale.z : 0);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    comSet_ = true;
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->MarkBodyDirty(*this);
    }
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->MarkBodyDirty(*this);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!body_)
        return transform()->TransformPoint(centerOfMass_);
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->Flush();
    return ToGlm(body_->getCenterOfMassPosition());
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!body_ || isKinematic_)
        return;
    // The factor removes locked axes: (3, 4, 5) with Y locked becomes (3, 0, 5).
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!body_ || isKinematic_)
        return;
    body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
    body_->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_)
        return glm::vec3(0.0f);
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes.
    // Spinning at (0, 0, 2), a point 1 metre along X gains (0, 2, 0) on top of the linear
    // velocity.
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || isKinematic_)
        return;
    btVector3 f = ToBt(force);
    // Forces add up until Bullet steps, whereas impulses change the velocity at once. The two
    // modes that ignore mass multiply by it because Bullet divides it out again: at 4 kg, a
    // velocity change of 3 is an impulse of 12.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

// Inertia tensor about the world axes, made by rotating the local diagonal one. The caller must
// have checked body_; a queued rebuild is flushed first because it may change localInertia_.
glm::mat3 Rigidbody::WorldInertia() const {
    if (queued_)
        PhysicsWorld::Current()->Flush();
    glm::mat3 r = glm::mat3_cast(ToGlm(body_->getOrientation()));
    glm::mat3 local(0.0f);
    // localInertia_ is per kilogram.
    local[0][0] = localInertia_.x * mass_;
    local[1][1] = localInertia_.y * mass_;
    local[2][2] = localInertia_.z * mass_;
    return r * local * glm::transpose(r);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic_)
        return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration, so this product cancels the inverse
            // inertia Bullet applies later.
            body_->applyTorque(ToBt(WorldInertia() * torque));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body_->applyTorqueImpulse(ToBt(WorldInertia() * torque));
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!body_ || isKinematic_)
        return;
    if (queued_)
        PhysicsWorld::Current()->Flush();  // the centre of mass must be current
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            // Only the mass is cancelled here; how fast the body turns still depends on its
            // inertia.
            body_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * mass_, rel);
            break;
    }
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (body_)
        body_->activate(true);
}

void Rigidbody::ApplyMassAndFlags() {
    if (!body_)
        return;
    PhysicsWorld* world = PhysicsWorld::Current();
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) {
        // setMassProps marks a body of zero mass as static, so the flags are written after it to
        // leave it kinematic only.
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(mass_, ToBt(localInertia_ * mass_));
        body_->setCollisionFlags(flags);
        // Bullet's ordinary state change is ignored while deactivation is disabled, so a body that
        // was kinematic needs the forced one to be able to sleep again.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    body_->updateInertiaTensor();
    // Without this flag, Bullet would overwrite the body's own gravity whenever the world's
    // gravity is set.
    body_->setFlags((body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) |
                    (useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY));
    btVector3 g = world && useGravity_ ? world->bulletWorld().getGravity() : btVector3(0, 0, 0);
    // Comes after setMassProps because Bullet turns the acceleration into a force with the current
    // mass.
    body_->setGravity(isKinematic_ ? btVector3(0, 0, 0) : g);
    ApplyFactors();
}

void Rigidbody::ApplyDamping() {
    if (!body_)
        return;
    // The damping values hold only for this step length, so the step is recorded with them.
    dampingStep_ = Time::fixedDeltaTime();
    body_->setDamping(BulletDamping(drag_, dampingStep_), BulletDamping(angularDrag_, dampingStep_));
}

void Rigidbody::ApplyFactors() {
    if (!body_)
        return;
    using RC = RigidbodyConstraints;
    btVector3 linear =
        ToBt(AxisFactors(constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    btVector3 angular =
        ToBt(AxisFactors(constraints_, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors act on later forces and impulses only, so motion already present on a locked
    // axis has to be removed by hand.
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
    body_->activate(true);
}

}  // namespace dw
