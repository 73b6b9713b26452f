#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace dw {

class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;

/// Follows Bullet's contact manifolds from step to step: collects the collisions that begin and
/// the trigger overlaps during the step (never calling game code there), and afterwards delivers
/// trigger enter/exit, collision enter and joint break callbacks, and marks the bodies that touch
/// something fixed. Delivery is re-entrant: events
/// raised by a handler (a collider switched off inside a trigger) join the queue being delivered.
class ContactTracker {
public:
    /// Room for a pile-up's lists from the start, so that the first crash of a session allocates
    /// no more than the later ones.
    ContactTracker();
    /// Starts collecting a fixed step.
    void BeginStep();
    /// Reads every manifold after one Bullet substep.
    void CollectTick(btDispatcher& dispatcher);
    /// Ends the step: turns what was collected into queued events.
    void EndStep();
    /// Queues a joint break, delivered with the other events.
    void QueueJointBreak(Joint& joint, float force);
    /// Delivers the queued events unless a delivery is running (which then delivers them).
    void Dispatch();
    /// A collider leaves the world: its trigger pairs end with exit events, delivered at once.
    void ForgetCollider(Collider& collider);
    /// Stops delivering events (engine shutdown).
    void Silence() { silenced_ = true; }

private:
    struct RawPoint {
        glm::vec3 onA, onB, normalOnB;
        float distance;
        Ref<Collider> colliderA, colliderB;
    };
    struct Begin {
        Ref<Collider> colliderA, colliderB;
        Ref<Rigidbody> bodyA, bodyB;
        std::vector<RawPoint> points;
        glm::vec3 impulseOnA{0.0f};
        glm::vec3 relativeVelocity{0.0f};  // A minus B
        int tick = -1;
    };
    struct TriggerPair {
        Ref<Collider> a, b;
        uint64_t serial = 0;
    };
    struct TriggerEvent {
        Ref<Collider> a, b;
        uint64_t key = 0;
        uint64_t serial = 0;
        bool enter = false;
    };
    struct JointBreak {
        Ref<Joint> joint;
        float force = 0;
    };

    void MarkTouchingFixed(const btCollisionObject* self, const btCollisionObject* other);
    struct Seen {
        uint64_t key = 0;
        TriggerPair pair;
    };

    void CollectTrigger(const btCollisionObject* a, const btCollisionObject* b,
                        const btPersistentManifold& manifold);
    /// The step's begin of pair `key`, or null.
    Begin* FindBegin(uint64_t key);
    /// A begin slot for pair `key`, reusing the memory of earlier steps' slots.
    Begin& AddBegin(uint64_t key);
    bool SeenTrigger(uint64_t key) const;
    void DeliverTrigger(const TriggerEvent& event);
    void DeliverCollision(const Begin& begin);
    void DeliverJointBreak(const JointBreak& jointBreak);
    /// Fills `collision` (keeping its memory) with `begin` as seen from side A or B.
    static void MakeCollision(const Begin& begin, bool forA, Collision& collision);
    /// Calls `call` on every live component of `target` with `hook`, re-checking each after the
    /// previous callback (handlers may destroy anything).
    template <class F>
    void DeliverToObject(const Ref<GameObject>& target, uint32_t hook, F&& call);

    // Everything below keeps its memory from step to step: a contact frame allocates nothing once
    // the first crashes have sized it.
    std::vector<uint64_t> touchingBefore_;  // sorted
    std::vector<uint64_t> touchingNow_;     // sorted at the end of the step
    std::vector<Begin> begins_;             // the first beginCount_ are this step's
    std::vector<uint64_t> beginKeys_;
    size_t beginCount_ = 0;
    std::vector<Seen> triggerSeen_;  // in the order first seen
    std::unordered_map<uint64_t, TriggerPair> triggerPairs_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<Begin> collisionEvents_;  // the first eventCount_ wait for delivery
    size_t eventCount_ = 0;
    std::vector<JointBreak> jointBreaks_;
    std::vector<Ref<Rigidbody>> touchingFixed_;
    Begin delivering_;                       // the collision being delivered
    Collision collision_;                    // its event as one side sees it
    std::vector<Ref<Component>> receivers_;  // a stack: each delivery uses the entries it pushed
    uint64_t nextSerial_ = 1;
    int tick_ = 0;
    bool dispatching_ = false;
    bool silenced_ = false;
};

}  // namespace dw
