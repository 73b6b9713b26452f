/*
 * Keeps a collider's settings and passes its life cycle and its changes on to the current
 * PhysicsWorld. Enabling adds it, disabling or destruction removes it, and a setter marks it dirty
 * for the world to process.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

Collider::Collider() = default;

Collider::~Collider() {
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveCollider(*this, false);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    MarkChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    MarkChanged();
}

void Collider::SetSharedMaterial(PhysicMaterial* material) {
    material_ = material;
    MarkChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The world keeps both body pointers, so it is flushed before they are read; reading first
    // would return what they held before the flush.
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->Flush();
    return body_ ? body_ : triggerBody_;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return ClosestPointWorld(point);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->RemoveCollider(*this, true);
    }
}

void Collider::OnTransformParentChanged() {
    MarkChanged();
}

void Collider::MarkShapeChanged() {
    // Set before the registration test in MarkChanged, so a size change made while unregistered is
    // still remembered.
    shapeDirty_ = true;
    MarkChanged();
}

void Collider::MarkChanged() {
    // An unregistered collider has nothing to update in the world; its fields simply hold the new
    // values.
    if (!registered_)
        return;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->MarkColliderDirty(*this);
}

glm::vec3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center_);
}

float Collider::MaxAbsScale() const {
    glm::vec3 s = glm::abs(transform()->lossyScale());
    return std::max({s.x, s.y, s.z});
}

}  // namespace dw
