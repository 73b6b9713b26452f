#pragma once

class btCollisionObject;

namespace dw {

class Collider;
class Rigidbody;

/// Ties Bullet collision objects to the components they stand for: a body's compound object, or
/// the own object of a static or trigger collider.
class PhysicsOwners {
public:
    /// Marks `object` as the compound object of `body`.
    static void Tag(btCollisionObject& object, Rigidbody& body, int id);
    /// Marks `object` as the own object of `collider`.
    static void Tag(btCollisionObject& object, Collider& collider, int id);
    /// The unique id given at tagging (0 for objects that are not ours).
    static int IdOf(const btCollisionObject* object);
    /// The body `object` belongs to: the body itself, the body a trigger rides on, else null.
    static Rigidbody* BodyOf(const btCollisionObject* object);
    /// The collider of `object` at compound child `childIndex` (any index for own objects).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// True for the object of a trigger collider.
    static bool IsTrigger(const btCollisionObject* object);
    /// The layer the collision matrix uses for `object`.
    static int LayerOf(const btCollisionObject* object);
};

}  // namespace dw
