/*
 * Resolves the weak handles of a collision at each call, so a result can turn null between two
 * calls and callers should test it.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

Collider* Collision::collider() const {
    return collider_.Get();
}

Rigidbody* Collision::rigidbody() const {
    return rigidbody_.Get();
}

GameObject* Collision::gameObject() const {
    return gameObject_.Get();
}

Transform* Collision::transform() const {
    GameObject* go = gameObject_.Get();
    return go ? go->transform() : nullptr;
}

}  // namespace dw
