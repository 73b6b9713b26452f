#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace dw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A collision that began in the last fixed step, as one side sees it. Handles read as null when a
/// handler destroyed what they point to.
class Collision {
public:
    /// An empty collision: no other side, no contact points, no impulse.
    Collision() = default;
    /// A collision put together by hand (scripted hits, tools, tests): `contacts` and the total
    /// `impulse` in newton-seconds; the other side is left empty.
    Collision(std::vector<ContactPoint> contacts, const glm::vec3& impulse)
        : contacts_(std::move(contacts)), impulse_(impulse) {}

    /// The other side's collider (the one of the first contact point).
    Collider* collider() const;
    /// The other side's body, or null for a static collider.
    Rigidbody* rigidbody() const;
    /// The other side's object: its body's object when it has a body, else its collider's.
    GameObject* gameObject() const;
    /// The transform of gameObject(), or null.
    Transform* transform() const;
    /// The layer of gameObject() when the collision happened.
    int layer() const { return layer_; }
    /// The contact points of the step, in Bullet's order.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    /// Number of contact points.
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    /// The i-th contact point.
    const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
    /// Total impulse on the receiving side during the step: the sum over the points of normal
    /// impulse × normal, newton-seconds.
    const glm::vec3& impulse() const { return impulse_; }
    /// Velocity of the receiving side minus that of the other side just before the step, m/s.
    const glm::vec3& relativeVelocity() const { return relativeVelocity_; }

private:
    friend class ContactTracker;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    Ref<GameObject> gameObject_;
    int layer_ = 0;
    std::vector<ContactPoint> contacts_;
    glm::vec3 impulse_{0.0f};
    glm::vec3 relativeVelocity_{0.0f};
};

}  // namespace dw
