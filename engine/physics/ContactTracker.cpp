/*
 * Turns Bullet's contact manifolds into trigger, collision and joint break events and delivers
 * them to components. A step runs BeginStep, CollectTick once per substep, then EndStep, which
 * compares what was seen with the previous step and queues the differences; Dispatch calls the
 * handlers afterwards. Solid contacts are tracked per pair of collision objects, trigger overlaps
 * per pair of colliders. Handlers may destroy objects or cause new events, so queues hold weak
 * handles that are resolved again just before use.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <array>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsOwners.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

namespace {

// The smaller id goes in the high half, so (7, 3) and (3, 7) both give 3 << 32 | 7 and a pair has
// one key in either order.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

/// The objects that hear about a collider's events: its own and its body's. Returns how many.
int ReceiversOf(Collider* collider, Rigidbody* body, std::array<Ref<GameObject>, 2>& out) {
    int count = 0;
    if (collider)
        out[count++] = collider->gameObject();
    // A collider on a child object gives two receivers; one on the body's own object gives a
    // single receiver, so its components don't hear the event twice.
    if (body && (!collider || body->gameObject() != collider->gameObject()))
        out[count++] = body->gameObject();
    return count;
}

// Bullet keeps points whose surfaces are still slightly apart. A gap of 0.01 counts only if the
// solver applied an impulse there; at zero or less it counts regardless.
bool Touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() <= 0 || p.getAppliedImpulse() > 0)
            return true;
    }
    return false;
}

constexpr size_t kPairsReserve = 256;     // touching pairs in one step, each substep's listed
constexpr size_t kBodiesReserve = 64;     // bodies touching something fixed in one step
constexpr size_t kReceiversReserve = 32;  // components hearing one event, nested deliveries included

}  // namespace

ContactTracker::ContactTracker() {
    touchingBefore_.reserve(kPairsReserve);
    touchingNow_.reserve(kPairsReserve);
    touchingFixed_.reserve(kBodiesReserve);
    receivers_.reserve(kReceiversReserve);
}

// Flags the body of self when other has no body or a kinematic one; contact with another dynamic
// body does not count.
void ContactTracker::MarkTouchingFixed(const btCollisionObject* self, const btCollisionObject* other) {
    Rigidbody* body = PhysicsOwners::BodyOf(self);
    if (!body || body->touchingFixed_)
        return;
    const Rigidbody* against = PhysicsOwners::BodyOf(other);
    if (against && !against->isKinematic())
        return;
    body->touchingFixed_ = true;
    // The flag test above keeps a body from being listed twice, and the list tells BeginStep which
    // flags to clear.
    touchingFixed_.emplace_back(body);
}

// Clears only what belongs to one step. touchingBefore_ and triggerPairs_ stay, since EndStep and
// CollectTick compare against them.
void ContactTracker::BeginStep() {
    for (const Ref<Rigidbody>& body : touchingFixed_) {
        // A body may have been destroyed since the last step, so its handle is resolved first.
        if (Rigidbody* live = body.Get())
            live->touchingFixed_ = false;
    }
    touchingFixed_.clear();
    touchingNow_.clear();
    beginCount_ = 0;
    triggerSeen_.clear();
    tick_ = 0;
}

ContactTracker::Begin* ContactTracker::FindBegin(uint64_t key) {
    for (size_t i = 0; i < beginCount_; ++i) {
        if (beginKeys_[i] == key)
            return &begins_[i];
    }
    return nullptr;
}

// Reuses slots past beginCount_ so their point vectors keep their memory; begins_ and beginKeys_
// grow together. Colliders, bodies and relative velocity still hold old values, and the caller
// must fill them. The reference lasts until the next call that grows the vector.
ContactTracker::Begin& ContactTracker::AddBegin(uint64_t key) {
    if (beginCount_ == begins_.size()) {
        begins_.emplace_back();
        beginKeys_.push_back(key);
    }
    beginKeys_[beginCount_] = key;
    Begin& fresh = begins_[beginCount_++];
    fresh.points.clear();
    fresh.impulseOnA = glm::vec3(0.0f);
    fresh.tick = -1;
    return fresh;
}

void ContactTracker::CollectTick(btDispatcher& dispatcher) {
    ++tick_;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        int idA = PhysicsOwners::IdOf(a), idB = PhysicsOwners::IdOf(b);
        // Objects without an id are not tracked, and zero stands for none.
        if (!idA || !idB)
            continue;
        // Trigger pairs leave here, so they never reach the collision path or mark a body as
        // touching something fixed.
        if (PhysicsOwners::IsTrigger(a) || PhysicsOwners::IsTrigger(b)) {
            CollectTrigger(a, b, *m);
            continue;
        }
        if (Touching(*m)) {
            MarkTouchingFixed(a, b);
            MarkTouchingFixed(b, a);
        }
        uint64_t key = PairKey(static_cast<uint32_t>(idA), static_cast<uint32_t>(idB));
        touchingNow_.push_back(key);  // duplicates from other substeps go at the end of the step
        // The pair was already in contact last step, so this is no new collision. The search needs
        // touchingBefore_ sorted, which EndStep sees to.
        if (std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), key))
            continue;
        Begin* found = FindBegin(key);
        if (!found) {
            if (!Touching(*m)) {
                // The points are near but not touching yet. Leaving the key in would make the next
                // step treat the pair as old and lose its collision event.
                touchingNow_.pop_back();
                continue;
            }
            Begin& fresh = AddBegin(key);
            // Side A is always the object with the lower id, whatever Bullet's order.
            if (idA > idB)
                std::swap(a, b);
            const btManifoldPoint& first = m->getContactPoint(0);
            // Child index 0 belongs to Bullet's first body, so the indices must follow the objects
            // if a and b were swapped.
            bool same = m->getBody0() == a;
            fresh.colliderA = PhysicsOwners::ColliderOf(a, same ? first.m_index0 : first.m_index1);
            fresh.colliderB = PhysicsOwners::ColliderOf(b, same ? first.m_index1 : first.m_index0);
            Rigidbody* bodyA = PhysicsOwners::BodyOf(a);
            Rigidbody* bodyB = PhysicsOwners::BodyOf(b);
            fresh.bodyA = bodyA;
            fresh.bodyB = bodyB;
            // A side without a body counts as standing still.
            glm::vec3 va = bodyA ? bodyA->preStepVelocity_ : glm::vec3(0.0f);
            glm::vec3 vb = bodyB ? bodyB->preStepVelocity_ : glm::vec3(0.0f);
            fresh.relativeVelocity = va - vb;
            // Back to Bullet's order, because the point loop below matches a with m_index0 and b
            // with m_index1.
            a = m->getBody0();
            b = m->getBody1();
            found = &fresh;
        }
        Begin& begin = *found;
        // Points are kept from the latest substep only, while the impulse adds up over all of
        // them: 2 and then 3 along one normal give 5. Further manifolds of the same pair in one
        // substep append their points.
        if (begin.tick != tick_) {
            begin.points.clear();
            begin.tick = tick_;
        }
        // Bullet's normal on B points from B to A; make everything relative to side A.
        bool flipped = idA > idB;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            glm::vec3 onA = ToGlm(pt.getPositionWorldOnA());
            glm::vec3 onB = ToGlm(pt.getPositionWorldOnB());
            Collider* ca = PhysicsOwners::ColliderOf(a, pt.m_index0);
            Collider* cb = PhysicsOwners::ColliderOf(b, pt.m_index1);
            // The colliders and positions change places along with the normal; the distance is the
            // same from either side.
            if (flipped) {
                normal = -normal;
                std::swap(onA, onB);
                std::swap(ca, cb);
            }
            begin.impulseOnA += normal * pt.getAppliedImpulse();
            begin.points.push_back({onA, onB, normal, pt.getDistance(), ca, cb});
        }
    }
}

void ContactTracker::CollectTrigger(const btCollisionObject* a, const btCollisionObject* b,
                                    const btPersistentManifold& manifold) {
    // The points of a manifold mostly join the same two compound children: each pair of children
    // is looked up once in a row.
    int lastIndex0 = -2, lastIndex1 = -2;
    // Only overlapping points count here; unlike solid contacts, an applied impulse plays no part.
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& pt = manifold.getContactPoint(p);
        if (pt.getDistance() > 0 || (pt.m_index0 == lastIndex0 && pt.m_index1 == lastIndex1))
            continue;
        lastIndex0 = pt.m_index0;
        lastIndex1 = pt.m_index1;
        Collider* ca = PhysicsOwners::ColliderOf(a, pt.m_index0);
        Collider* cb = PhysicsOwners::ColliderOf(b, pt.m_index1);
        if (!ca || !cb || ca == cb)
            continue;
        // Ordering by instance id makes side a the same collider whichever way round Bullet
        // reports the pair.
        if (ca->GetInstanceID() > cb->GetInstanceID())
            std::swap(ca, cb);
        uint64_t key =
            PairKey(static_cast<uint32_t>(ca->GetInstanceID()), static_cast<uint32_t>(cb->GetInstanceID()));
        // Several points, manifolds or substeps can report one overlap; it is listed once per
        // step.
        if (!SeenTrigger(key))
            triggerSeen_.push_back({key, TriggerPair{ca, cb, 0}});
    }
}

bool ContactTracker::SeenTrigger(uint64_t key) const {
    return std::any_of(triggerSeen_.begin(), triggerSeen_.end(),
                       [key](const Seen& s) { return s.key == key; });
}

void ContactTracker::EndStep() {
    // Exits first: leaving one volume comes before entering the next.
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (SeenTrigger(it->first)) {
            ++it;
            continue;
        }
        // The serial is 0 because DeliverTrigger checks it only for enters.
        triggerEvents_.push_back({it->second.a, it->second.b, it->first, 0, false});
        it = triggerPairs_.erase(it);
    }
    for (Seen& seen : triggerSeen_) {
        // An overlap that continues from the last step raises no event and keeps its serial.
        if (triggerPairs_.count(seen.key))
            continue;
        // A fresh serial tells this overlap from an earlier one of the same two colliders, whose
        // key is identical.
        seen.pair.serial = nextSerial_++;
        triggerPairs_.emplace(seen.key, seen.pair);
        triggerEvents_.push_back({seen.pair.a, seen.pair.b, seen.key, seen.pair.serial, true});
    }
    for (size_t i = 0; i < beginCount_; ++i) {
        // eventCount_ marks the live events; slots beyond it are leftovers kept for their memory.
        if (eventCount_ == collisionEvents_.size())
            collisionEvents_.push_back(begins_[i]);
        else
            collisionEvents_[eventCount_] = begins_[i];  // copies into memory the slot keeps
        ++eventCount_;
    }
    beginCount_ = 0;
    // Keys 9, 4, 9 become 4, 9. Sorting serves both unique, which drops only neighbours, and the
    // binary search of the next step.
    std::sort(touchingNow_.begin(), touchingNow_.end());
    touchingNow_.erase(std::unique(touchingNow_.begin(), touchingNow_.end()), touchingNow_.end());
    // The old list lands in touchingNow_ and is emptied by the next BeginStep.
    std::swap(touchingBefore_, touchingNow_);
}

// Only queues the break; the joint is destroyed in Dispatch, after its handlers have run.
void ContactTracker::QueueJointBreak(Joint& joint, float force) {
    jointBreaks_.push_back({&joint, force});
}

// Ends the collider's overlaps at once instead of waiting for EndStep. Erasing the pairs also
// makes DeliverTrigger drop any enter still queued for them.
void ContactTracker::ForgetCollider(Collider& collider) {
    bool any = false;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
            triggerEvents_.push_back({it->second.a, it->second.b, it->first, 0, false});
            it = triggerPairs_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    // Inside a running dispatch this returns immediately and the outer loop delivers the exits.
    if (any)
        Dispatch();
}

// Delivers triggers, then collisions, then joint breaks, and repeats until all three queues are
// empty, since a later kind may queue an earlier one. A call from within a handler returns at
// once, which avoids recursion and keeps the order.
void ContactTracker::Dispatch() {
    if (dispatching_)
        return;
    if (silenced_) {
        // While silenced, events are dropped, not held back for later.
        triggerEvents_.clear();
        eventCount_ = 0;
        jointBreaks_.clear();
        return;
    }
    dispatching_ = true;
    // Each queue may grow while it is delivered; index loops pick the new events up.
    while (!triggerEvents_.empty() || eventCount_ > 0 || !jointBreaks_.empty()) {
        for (size_t i = 0; i < triggerEvents_.size(); ++i) {
            // Copied because a handler may add events and move the vector's storage, which would
            // leave a reference dangling.
            TriggerEvent event = triggerEvents_[i];
            DeliverTrigger(event);
        }
        triggerEvents_.clear();
        for (size_t i = 0; i < eventCount_; ++i) {
            // Copied out of the queue for the same reason; the member keeps its vector memory
            // between events.
            delivering_ = collisionEvents_[i];
            DeliverCollision(delivering_);
        }
        eventCount_ = 0;
        for (size_t i = 0; i < jointBreaks_.size(); ++i) {
            JointBreak jointBreak = jointBreaks_[i];
            DeliverJointBreak(jointBreak);
        }
        jointBreaks_.clear();
    }
    dispatching_ = false;
}

// Calls the object's live components that have the hook bit set. They are gathered first because a
// handler may add or remove components during the walk. receivers_ works as a stack: each delivery
// uses the part from first upwards and cuts it off when done, so a nested one leaves the outer
// entries alone.
template <class F>
void ContactTracker::DeliverToObject(const Ref<GameObject>& target, uint32_t hook, F&& call) {
    GameObject* go = target.Get();
    if (!go || go->isDestroying())
        return;
    const size_t first = receivers_.size();
    for (const auto& c : go->components()) {
        if (c->Hooks() & hook)
            receivers_.emplace_back(c.get());
    }
    const size_t end = receivers_.size();
    for (size_t i = first; i < end; ++i) {
        // Looked up by index and resolved anew, since an earlier handler may have destroyed this
        // component or made the vector grow.
        Component* c = receivers_[i].Get();
        if (c && c->isLive() && !c->isDestroying())
            call(*c);
    }
    receivers_.resize(first);
}

void ContactTracker::DeliverTrigger(const TriggerEvent& event) {
    if (event.enter) {
        // A handler may have ended this overlap already (switched a side off): no late enter.
        auto it = triggerPairs_.find(event.key);
        // If the overlap entered as serial 5, was ended by a handler and began again as 6, the
        // event with 5 is dropped although the key is found.
        if (it == triggerPairs_.end() || it->second.serial != event.serial)
            return;
    }
    std::array<Ref<GameObject>, 2> targets;
    for (int side = 0; side < 2; ++side) {
        // Resolved again for the second side, because handlers of the first may have destroyed
        // either collider; then the rest of the event is dropped.
        Collider* self = (side == 0 ? event.a : event.b).Get();
        Collider* other = (side == 0 ? event.b : event.a).Get();
        if (!self || !other)
            return;
        Ref<Collider> otherRef = other;
        const int count = ReceiversOf(self, self->attachedRigidbody(), targets);
        for (int t = 0; t < count; ++t) {
            DeliverToObject(targets[t], kHookTrigger, [&](Component& c) {
                // Checked before each call, as the previous component may have destroyed the other
                // collider.
                if (Collider* o = otherRef.Get())
                    event.enter ? c.OnTriggerEnter(*o) : c.OnTriggerExit(*o);
            });
        }
    }
}

// Fills the collision as side A or side B sees it. The stored values are relative to A, so B gets
// them negated: an impulse of (0, 5, 0) on A reads (0, -5, 0) on B. The object is reused, so every
// field is written or cleared.
void ContactTracker::MakeCollision(const Begin& begin, bool forA, Collision& collision) {
    const Ref<Collider>& other = forA ? begin.colliderB : begin.colliderA;
    const Ref<Rigidbody>& otherBody = forA ? begin.bodyB : begin.bodyA;
    collision.collider_ = other;
    collision.rigidbody_ = otherBody;
    // Cleared first because neither branch below runs when both the body and the collider are
    // gone.
    collision.gameObject_ = nullptr;
    if (Rigidbody* body = otherBody.Get())
        collision.gameObject_ = body->gameObject();
    else if (Collider* c = other.Get())
        collision.gameObject_ = c->gameObject();
    collision.layer_ = 0;
    if (GameObject* go = collision.gameObject_.Get())
        collision.layer_ = go->layer();
    float sign = forA ? 1.0f : -1.0f;
    collision.impulse_ = begin.impulseOnA * sign;
    collision.relativeVelocity_ = begin.relativeVelocity * sign;
    collision.contacts_.clear();
    for (const RawPoint& p : begin.points) {
        ContactPoint cp;
        cp.point = (p.onA + p.onB) * 0.5f;
        cp.normal = p.normalOnB * sign;
        cp.separation = p.distance;
        cp.thisCollider = forA ? p.colliderA : p.colliderB;
        cp.otherCollider = forA ? p.colliderB : p.colliderA;
        collision.contacts_.push_back(cp);
    }
}

void ContactTracker::DeliverCollision(const Begin& begin) {
    std::array<Ref<GameObject>, 2> targets;
    for (int side = 0; side < 2; ++side) {
        bool forA = side == 0;
        Collider* self = (forA ? begin.colliderA : begin.colliderB).Get();
        Rigidbody* body = (forA ? begin.bodyA : begin.bodyB).Get();
        // A side that is gone is skipped, but the other still hears of the hit. A body that
        // outlives its collider still receives the event.
        if (!self && !body)
            continue;
        // Built anew for each side, after the first side's handlers have run, so handles to
        // anything they destroyed read as null.
        MakeCollision(begin, forA, collision_);
        const int count = ReceiversOf(self, body, targets);
        for (int t = 0; t < count; ++t)
            DeliverToObject(targets[t], kHookCollision,
                            [&](Component& c) { c.OnCollisionEnter(collision_); });
    }
}

void ContactTracker::DeliverJointBreak(const JointBreak& jointBreak) {
    Joint* joint = jointBreak.joint.Get();
    if (!joint)
        return;
    // Held as a weak handle of its own, because a handler may destroy the joint or its object.
    Ref<GameObject> owner = joint->gameObject();
    DeliverToObject(owner, kHookJointBreak, [&](Component& c) { c.OnJointBreak(jointBreak.force); });
    // Destroyed only after the handlers, so they can still read the joint, and only if none of
    // them destroyed it already.
    if (Joint* still = jointBreak.joint.Get())
        Object::Destroy(still);
}

}  // namespace dw
