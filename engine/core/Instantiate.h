#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dw {

/// A deep copy of `original` and its children at the root of the active scene. References inside
/// the copied tree point at the copies, references outside are kept, fields that are not
/// serialized start at their construction values. Awake and OnEnable run on the copy.
GameObject* Instantiate(GameObject* original);
/// The copy placed under `parent` with the original's local pose.
GameObject* Instantiate(GameObject* original, Transform* parent);
/// The copy at a world position and rotation, optionally under `parent`.
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
/// Copies the object of `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(T* component, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!component)
        return nullptr;
    GameObject* copy = Instantiate(component->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

/// Engine-internal: copies a tree without running callbacks; `map` receives old → new.
GameObject* CloneTree(GameObject& original, Transform* parent, struct RemapContext& map);
/// Engine-internal: remaps the references of every component in the copied tree.
void RemapTree(GameObject& copy, const struct RemapContext& map);

}  // namespace dw
