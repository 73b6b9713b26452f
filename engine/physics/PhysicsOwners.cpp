/*
 * Records in a Bullet collision object's user slots which component it stands for, and reads that
 * back. The user index holds the kind, the user pointer the component and the second index the id.
 * Tag writes all three together and the lookups pick their cast by the kind, so pointer and kind
 * must change together.
 */
#include "engine/physics/PhysicsOwners.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

namespace {
enum OwnerKind { kNotOurs = 0, kBodyKind = 1, kColliderKind = 2 };
}

void PhysicsOwners::Tag(btCollisionObject& object, Rigidbody& body, int id) {
    object.setUserPointer(&body);
    object.setUserIndex(kBodyKind);
    object.setUserIndex2(id);
}

void PhysicsOwners::Tag(btCollisionObject& object, Collider& collider, int id) {
    // Stored as a Collider pointer, even for a derived collider, because the lookups cast the void
    // pointer back to exactly that type.
    object.setUserPointer(&collider);
    object.setUserIndex(kColliderKind);
    object.setUserIndex2(id);
}

int PhysicsOwners::IdOf(const btCollisionObject* object) {
    return object->getUserIndex() == kNotOurs ? 0 : object->getUserIndex2();
}

Rigidbody* PhysicsOwners::BodyOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
        case kBodyKind:
            return static_cast<Rigidbody*>(object->getUserPointer());
        case kColliderKind:
            // Null for a static collider and for a trigger with no body above it.
            return static_cast<Collider*>(object->getUserPointer())->triggerBody_;
        default:
            return nullptr;
    }
}

Collider* PhysicsOwners::ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
        case kBodyKind: {
            auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            const auto& children = body->childColliders_;
            if (children.empty())
                return nullptr;
            // An index outside the list falls back to the first child: with 3 children, -1 and 7
            // both give child 0.
            size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()
                           ? static_cast<size_t>(childIndex)
                           : 0;
            return children[i].Get();
        }
        case kColliderKind:
            return static_cast<Collider*>(object->getUserPointer());
        default:
            return nullptr;
    }
}

bool PhysicsOwners::IsTrigger(const btCollisionObject* object) {
    // The object's flag must agree too: a collider switched to trigger after its object was built
    // as solid does not count until that object is rebuilt.
    return object->getUserIndex() == kColliderKind &&
           static_cast<Collider*>(object->getUserPointer())->isTrigger_ &&
           (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

int PhysicsOwners::LayerOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
        case kBodyKind:
            return static_cast<Rigidbody*>(object->getUserPointer())->gameObject()->layer();
        case kColliderKind:
            return static_cast<Collider*>(object->getUserPointer())->gameObject()->layer();
        default:
            return 0;
    }
}

}  // namespace dw
