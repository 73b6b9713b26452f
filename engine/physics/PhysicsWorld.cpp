/*
 * Runs a Bullet dynamics world for the engine's bodies, colliders and joints, and keeps Bullet
 * poses and engine transforms in agreement. Changes are queued as dirty entries, and Flush
 * rebuilds the matching Bullet objects from them. FixedStep flushes, copies moved transforms into
 * Bullet, simulates, writes the poses back and lets the tracker dispatch; Render then blends poses
 * between steps. Comparing ChainVersion with the stored poseVersion_ tells a move by code from a
 * move by the simulation, so code here that writes a body's transform must refresh that version
 * afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsOwners.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"

namespace dw {

namespace {

// Lets the static NearCallback reach the world, since Bullet passes it no user data. The
// constructor sets it and the destructor clears it only if it still points to that world.
PhysicsWorld* currentWorld = nullptr;

/// Sum of the change counters up the parent chain: it moves whenever the world pose may have.
uint64_t ChainVersion(const Transform* t) {
    uint64_t version = 0;
    for (; t; t = t->parent())
        version += t->changeCount();
    return version;
}

// Number of ancestors: 0 for a root, 2 for a grandchild. SortBodies uses it to put parents before
// children.
int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent())
        ++depth;
    return depth;
}

/// True when an object above `t` has a Rigidbody, whose moves carry `t` along.
bool HasBodyAbove(const Transform* t) {
    for (t = t->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Rigidbody>())
            return true;
    }
    return false;
}

/// Two touching surfaces use the mean of their friction and of their bounciness.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Replaces Bullet's default product: 0.6 against 0.2 gives 0.4 here, where the product would
    // be 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Without a material the surface gets friction 0.6 and no bounce.
void ApplyMaterial(btCollisionObject& object, const PhysicMaterial* material) {
    object.setFriction(material ? material->dynamicFriction : 0.6f);
    object.setRestitution(material ? material->bounciness : 0.0f);
}

/// Pose of the body's object from the Bullet transform (which sits at the centre of mass).
void ObjectPose(const btTransform& bulletPose, const glm::vec3& comOffset, glm::vec3& position,
                glm::quat& rotation) {
    rotation = ToGlm(bulletPose.getRotation());
    // Exact inverse of BulletPose. With no rotation and an offset of (0, 1, 0), an object at (2,
    // 0, 0) has its Bullet origin at (2, 1, 0), and subtracting the offset leads back to (2, 0,
    // 0).
    position = ToGlm(bulletPose.getOrigin()) - rotation * comOffset;
}

btTransform BulletPose(const Transform& t, const glm::vec3& comOffset) {
    glm::quat r = t.rotation();
    return MakeBtTransform(t.position() + r * comOffset, r);
}

// A made primitive gets the collider of its shape: the mesh sizes of Primitives, thin boxes for the
// flat ones.
void AddPrimitiveCollider(GameObject* go, PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            go->AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            go->AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Cube:
            go->AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Plane: {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({10.0f, 0.02f, 10.0f});
            // Half the thickness of 0.02 is 0.01, so lowering the box by 0.01 puts its top face at
            // y = 0, level with the flat mesh.
            box->SetCenter({0.0f, -0.01f, 0.0f});
            break;
        }
        case PrimitiveType::Quad: {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({1.0f, 1.0f, 0.02f});
            // The same shift along z: the box spans z = 0 to 0.02, with one face in the plane of
            // the quad.
            box->SetCenter({0.0f, 0.0f, 0.01f});
            break;
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine&) {
    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, made and
    // touched up front (about 4 MB); the biggest pile-up of a level keeps about a hundred. Past its
    // pools Bullet allocates from the heap.
    constexpr int kContactPoolSize = 512;
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects only, so code here that moves an object
    // which may be asleep or static calls updateSingleAabb itself.
    world_->setForceUpdateAllAabbs(false);
    // The last argument selects the slot: true runs before each internal tick, false after it.
    // Both calls pass this, which the callbacks read back through getWorldUserInfo.
    world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    world_->setInternalTickCallback(&PhysicsWorld::PostTick, this, false);
    emptyShape_ = std::make_unique<btEmptyShape>();
    // These two callbacks are Bullet globals, so they apply to every Bullet world in the process.
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    // One 32-bit row per layer, bit y of row x meaning that x and y collide. All bits set lets
    // every pair of layers collide at first.
    collides_.fill(0xFFFFFFFFu);
    currentWorld = this;
    Primitives::PrimitiveCreated().Subscribe(&AddPrimitiveCollider, this);
}

// Tears down joints before colliders and bodies, so that no constraint is left pointing at a body
// that has been taken out.
PhysicsWorld::~PhysicsWorld() {
    Primitives::PrimitiveCreated().UnsubscribeAll(this);
    // Components are gone by now; anything left is removed without callbacks.
    for (Joint* j : std::vector<Joint*>(joints_))
        RemoveJoint(*j);
    // The loops run over copies because RemoveCollider and RemoveBody erase entries from the very
    // lists being walked.
    for (Collider* c : std::vector<Collider*>(standalone_))
        RemoveCollider(*c, false);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_))
        RemoveBody(*b);
    if (currentWorld == this)
        currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return currentWorld;
}

// From here on FixedStep does nothing and RemoveCollider no longer tells the tracker, so
// components can be destroyed without the world reacting.
void PhysicsWorld::Shutdown() {
    shuttingDown_ = true;
    tracker_.Silence();
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBt(gravity));
    // Bullet keeps a gravity value in each rigid body as well, so the registered bodies go through
    // ApplyMassAndFlags again once the world's value has changed.
    for (Rigidbody* b : bodies_)
        b->ApplyMassAndFlags();
}

void PhysicsWorld::SetSubsteps(int substeps) {
    // The lower limit also protects FixedStep, which divides the step by this count: 0 becomes 1,
    // and 40 becomes 16.
    substeps_ = std::clamp(substeps, 1, 16);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0 to 31 (got " + std::to_string(a) + ", " +
                        std::to_string(b) + ")");
        return;
    }
    // Both directions are written because ShouldCollide reads only the row of its first object.
    // Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            collides_[x] &= ~(1u << y);
        else
            collides_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return !((collides_[a] >> b) & 1u);
}

// Decides whether a pair that is close may touch. The tests run from ownership to layers: same
// body, then trigger rules or the static and kinematic rule, then the layer matrix.
bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!PhysicsOwners::IdOf(a) || !PhysicsOwners::IdOf(b))
        return true;
    Rigidbody* bodyA = PhysicsOwners::BodyOf(a);
    Rigidbody* bodyB = PhysicsOwners::BodyOf(b);
    if (bodyA && bodyA == bodyB)
        return false;  // a trigger riding on a body never meets that body
    bool trigger = PhysicsOwners::IsTrigger(a) || PhysicsOwners::IsTrigger(b);
    // Triggers skip the static and kinematic test below, so a trigger riding on a body, whose
    // object is kinematic, can still meet a static collider.
    if (trigger) {
        if (!bodyA && !bodyB)
            return false;  // triggers need a body on at least one side
    } else if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
        return false;
    }
    int la = PhysicsOwners::LayerOf(a), lb = PhysicsOwners::LayerOf(b);
    // A layer outside 0 to 31 has no row or bit in the matrix, so such a pair is allowed instead
    // of shifting or indexing out of range.
    if (la < 0 || la > 31 || lb < 0 || lb > 31)
        return true;
    return (collides_[la] >> lb) & 1u;
}

// Bullet calls this for each overlapping broadphase pair, so changes to layers or triggers take
// effect on the next tick without touching the broadphase filters.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (currentWorld && !currentWorld->ShouldCollide(a, b)) {
        // Drop old points too, so that a pair filtered out after touching lets go at once.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ----- registration -----

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.registered_)
        return;
    b.registered_ = true;
    // A body that was removed and is added again keeps its btRigidBody; only its shape, pose and
    // tag are set anew.
    if (!b.body_) {
        // There is no motion state: SyncBeforeStep and WriteBackPoses copy poses explicitly.
        // localInertia_ is per unit of mass, hence the multiplication.
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, emptyShape_.get(),
                                                      ToBt(b.localInertia_ * b.mass_));
        b.body_ = std::make_unique<btRigidBody>(info);
    }
    btRigidBody* rb = b.body_.get();
    // A placeholder until the next Flush, where RebuildBody builds the compound from the member
    // colliders.
    rb->setCollisionShape(emptyShape_.get());
    btTransform pose = BulletPose(*b.transform(), b.comOffset_);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    PhysicsOwners::Tag(*rb, b, nextId_++);
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.ApplyMassAndFlags();
    b.ApplyDamping();
    b.poseVersion_ = ChainVersion(b.transform());
    // Makes the next write-back start interpolation afresh instead of blending from a pose of an
    // earlier registration.
    b.hasStepPose_ = false;
    bodies_.push_back(&b);
    ++bodiesVersion_;
    orderDirty_ = true;
    // Colliders below may now belong to this body, and joints may now have both ends.
    for (Collider* c : b.gameObject()->GetComponentsInChildren<Collider>(false)) {
        if (c->registered_)
            MarkColliderDirty(*c);
    }
    for (Joint* j : joints_) {
        if (!j->constraint_)
            MarkJointDirty(*j);
    }
    MarkBodyDirty(b);
}

// Detaches everything that refers to the body and queues it, so the next Flush finds the remaining
// colliders another body or makes them static. Constraints go first, since they refer to the
// Bullet body.
void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.registered_)
        return;
    for (Joint* j : joints_) {
        if (j->ownBody_ == &b || j->otherBody_ == &b) {
            TearDownJoint(*j);
            MarkJointDirty(*j);
        }
    }
    world_->removeRigidBody(b.body_.get());
    for (Collider* c : b.members_) {
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    b.members_.clear();
    for (Collider* c : standalone_) {
        // Only queued here: rebuilding at once would change standalone_ while this loop walks it.
        if (c->triggerBody_ == &b) {
            c->triggerBody_ = nullptr;
            MarkColliderDirty(*c);
        }
    }
    // The Bullet body outlives this call, so it is moved to the empty shape before the compound it
    // points to is freed.
    b.body_->setCollisionShape(emptyShape_.get());
    b.compound_.reset();
    b.childColliders_.clear();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    ++bodiesVersion_;
    b.registered_ = false;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& b) {
    if (b.queued_)
        return;
    b.queued_ = true;
    dirtyBodies_.emplace_back(&b);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_)
        return;
    c.registered_ = true;
    MarkColliderDirty(c);
}

// Takes the collider out of the world at once, unlike most changes, which wait for Flush. Its
// former body is only queued for a rebuild.
void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    if (!c.registered_)
        return;
    DetachCollider(c);
    // The shape may still be a child of the body's compound, so it is kept alive until Flush has
    // rebuilt that body.
    if (c.shape_)
        retiredShapes_.push_back(std::move(c.shape_));
    c.shapeDirty_ = true;
    c.registered_ = false;
    if (notify && !shuttingDown_)
        tracker_.ForgetCollider(c);
}

void PhysicsWorld::MarkColliderDirty(Collider& c) {
    if (c.queued_)
        return;
    // The flag keeps a collider from being queued twice; Flush clears it just before the rebuild,
    // so a later change can queue it again.
    c.queued_ = true;
    dirtyColliders_.emplace_back(&c);
}

// ----- bringing Bullet up to date -----

void PhysicsWorld::Flush() {
    if (flushing_)
        return;
    flushing_ = true;
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        // The component may have been destroyed since it was queued; Get then gives null and the
        // entry is skipped.
        Collider* c = dirtyColliders_[i].Get();
        if (!c)
            continue;
        c->queued_ = false;
        if (c->registered_)
            RebuildCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* b = dirtyBodies_[i].Get();
        if (!b)
            continue;
        b->queued_ = false;
        if (b->registered_)
            RebuildBody(*b);
    }
    dirtyBodies_.clear();
    // Only now have the queued bodies dropped the compounds that pointed to these shapes.
    retiredShapes_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint* j = dirtyJoints_[i].Get();
        if (!j)
            continue;
        j->queued_ = false;
        if (j->registered_)
            BuildJoint(*j);
    }
    dirtyJoints_.clear();
    if (orderDirty_)
        SortBodies();
    flushing_ = false;
}

// Finds the nearest registered body, starting at the collider's own object and going up.
// Unregistered bodies are passed over, so a collider can end up on one higher in the hierarchy.
Rigidbody* PhysicsWorld::FindBody(Collider& c) const {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>()) {
            if (b->registered_)
                return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::DetachCollider(Collider& c) {
    if (c.body_) {
        auto& members = c.body_->members_;
        members.erase(std::remove(members.begin(), members.end(), &c), members.end());
        MarkBodyDirty(*c.body_);
        c.body_ = nullptr;
    }
    DestroyOwnObject(c);
    c.triggerBody_ = nullptr;
}

// Gives the collider a fresh place in the simulation: its own object if it is a trigger or has no
// body, otherwise membership of the nearest body. Detaching first means no old membership or
// object is left, whichever branch is taken.
void PhysicsWorld::RebuildCollider(Collider& c) {
    DetachCollider(c);
    if (c.shapeDirty_ || !c.shape_) {
        if (c.shape_)
            retiredShapes_.push_back(std::move(c.shape_));
        std::string error;
        c.shape_ = c.MakeShape(c.transform()->lossyScale(), error);
        c.shapeDirty_ = false;
        // The collider stays registered without a shape, and since a missing shape counts as
        // dirty, the next time it is queued the shape is tried again.
        if (!c.shape_) {
            Debug::LogError(c.TypeName() + " on " + c.gameObject()->name() + ": " + error +
                            "; the collider is left out of the simulation");
            return;
        }
    }
    Rigidbody* body = FindBody(c);
    // Tested before StaticOnly, so a triangle mesh set as a trigger gets its own object even under
    // a body.
    if (c.isTrigger_) {
        c.triggerBody_ = body;
        CreateOwnObject(c);
    } else if (body && !c.StaticOnly()) {
        c.body_ = body;
        body->members_.push_back(&c);
        MarkBodyDirty(*body);
    } else {
        if (body) {
            Debug::LogError(c.TypeName() + " on " + c.gameObject()->name() +
                            ": triangle meshes only collide as static geometry; it is left out of the "
                            "Rigidbody of " +
                            body->gameObject()->name());
            return;
        }
        CreateOwnObject(c);
    }
}

void PhysicsWorld::CreateOwnObject(Collider& c) {
    // The centre is scaled but not rotated, because the object's pose brings the rotation: scale 2
    // and centre 0.5 along x give an offset of 1.
    glm::vec3 offset = c.transform()->lossyScale() * c.center_;
    c.ownCompound_ = std::make_unique<btCompoundShape>(false, 1);
    c.ownCompound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), c.shape_.get());
    c.ownObject_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.ownObject_;
    o.setCollisionShape(c.ownCompound_.get());
    o.setWorldTransform(MakeBtTransform(c.transform()->position(), c.transform()->rotation()));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    ApplyMaterial(o, c.sharedMaterial());
    int flags = c.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    PhysicsOwners::Tag(o, c, nextId_++);
    // A trigger on a body follows it as a kinematic object that must not fall asleep. Other
    // objects are static, and their filter keeps pairs of two static objects out of the broadphase
    // altogether.
    if (c.triggerBody_) {
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.forceActivationState(DISABLE_DEACTIVATION);
        world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.forceActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    c.poseVersion_ = ChainVersion(c.transform());
    standalone_.push_back(&c);
}

void PhysicsWorld::DestroyOwnObject(Collider& c) {
    if (!c.ownObject_)
        return;
    // The world must let go of the object before it is freed, and the object before its compound.
    world_->removeCollisionObject(c.ownObject_.get());
    standalone_.erase(std::remove(standalone_.begin(), standalone_.end(), &c), standalone_.end());
    c.ownObject_.reset();
    c.ownCompound_.reset();
}

// Builds the body's compound from its members, with child poses relative to the centre of mass,
// because Bullet places a rigid body's origin there.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    struct Child {
        Collider* collider;
        glm::vec3 position;
        glm::quat rotation;
        float volume;
    };
    Transform* bt = b.transform();
    glm::vec3 bodyPos = bt->position();
    glm::quat bodyRot = bt->rotation();
    glm::quat inv = glm::inverse(bodyRot);
    std::vector<Child> children;
    float totalVolume = 0;
    glm::vec3 weighted(0.0f);
    for (Collider* c : b.members_) {
        if (!c->shape_)
            continue;
        Transform* ct = c->transform();
        glm::quat cRot = ct->rotation();
        glm::vec3 centre = ct->position() + cRot * (ct->lossyScale() * c->center_);
        btVector3 lo, hi;
        c->shape_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        // The volume is that of the shape's bounding box, not of the shape itself. The floor keeps
        // a flat shape from making the total zero.
        float volume = std::max(1e-9f, extent.x() * extent.y() * extent.z());
        Child child{c, inv * (centre - bodyPos), glm::normalize(inv * cRot), volume};
        totalVolume += volume;
        weighted += child.position * volume;
        children.push_back(child);
    }
    // A centre set by hand wins over the volume-weighted mean. With volumes 1 and 3 at x = 0 and x
    // = 4, the mean is 12 / 4 = 3, and the children then sit at -3 and 1.
    glm::vec3 com = b.comSet_ ? bt->lossyScale() * b.centerOfMass_
                              : (totalVolume > 0 ? weighted / totalVolume : glm::vec3(0.0f));
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    b.childColliders_.clear();
    for (const Child& child : children) {
        compound->addChildShape(MakeBtTransform(child.position - com, child.rotation),
                                child.collider->shape_.get());
        b.childColliders_.emplace_back(child.collider);
    }
    if (!children.empty()) {
        btVector3 inertia;
        // Computed for a mass of 1, so that the result can be scaled by any mass later.
        compound->calculateLocalInertia(1.0f, inertia);
        b.localInertia_ = ToGlm(inertia);
    } else {
        // The inertia of a cube with sides of 1 and a mass of 1, so a body without colliders can
        // still turn.
        b.localInertia_ = glm::vec3(1.0f / 6.0f);
    }
    bool comMoved = com != b.comOffset_;
    b.comOffset_ = com;
    btRigidBody* rb = b.body_.get();
    rb->setCollisionShape(children.empty() ? static_cast<btCollisionShape*>(emptyShape_.get())
                                           : compound.get());
    // Cached collision algorithms point at the old shapes: drop them.
    if (rb->getBroadphaseHandle())
        world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                                                dispatcher_.get());
    // Frees the old compound, which is why the body got its new shape and its cached pairs were
    // dropped first.
    b.compound_ = std::move(compound);
    // Moving the Bullet origin along with the centre of mass leaves the game object where it was.
    btTransform pose = MakeBtTransform(bodyPos + bodyRot * com, bodyRot);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    const PhysicMaterial* material = nullptr;
    // A body has a single friction and bounce in Bullet, so the first member with a material
    // decides for all of them.
    for (const Child& child : children) {
        if ((material = child.collider->sharedMaterial()))
            break;
    }
    ApplyMaterial(*rb, material);
    b.ApplyMassAndFlags();
    world_->updateSingleAabb(rb);
    b.poseVersion_ = ChainVersion(bt);
    // Joint anchors are affected because the body's origin in Bullet has shifted, so the joints at
    // either end are rebuilt.
    if (comMoved) {
        for (Joint* j : joints_) {
            if (j->ownBody_ == &b || j->otherBody_ == &b)
                MarkJointDirty(*j);
        }
    }
}

void PhysicsWorld::SortBodies() {
    // Parents come first, so that in WriteBackPoses a child's own pose is written after its parent
    // has carried it along.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    for (Rigidbody* b : bodies_)
        b->belowBody_ = HasBodyAbove(b->transform());
    orderDirty_ = false;
}

// ----- the step -----

void PhysicsWorld::SyncBeforeStep() {
    float step = Time::fixedDeltaTime();
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->body_.get();
        uint64_t version = ChainVersion(b->transform());
        if (version != b->poseVersion_) {
            // Code moved the transform: teleport (a kinematic body is driven there).
            btTransform pose = BulletPose(*b->transform(), b->comOffset_);
            rb->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from
            // the difference between the two, and equal poses would make it appear to stand still
            // to whatever it pushes.
            if (!b->isKinematic_) {
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            }
            world_->updateSingleAabb(rb);
            b->poseVersion_ = version;
            b->hasStepPose_ = false;
        }
        // Damping was last applied for another step length, so it is applied again when the fixed
        // step changes.
        if (b->dampingStep_ != step)
            b->ApplyDamping();
        b->preStepVelocity_ = ToGlm(rb->getLinearVelocity());
    }
    for (Collider* c : standalone_) {
        btCollisionObject& o = *c->ownObject_;
        uint64_t version = ChainVersion(c->transform());
        // A trigger riding on a body is updated at each step; a collider without a body only when
        // its transform chain has changed.
        if (!c->triggerBody_ && version == c->poseVersion_)
            continue;
        o.setWorldTransform(MakeBtTransform(c->transform()->position(), c->transform()->rotation()));
        world_->updateSingleAabb(&o);
        c->poseVersion_ = version;
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->body_.get();
        Transform* t = b->transform();
        // A kinematic body's pose came from its transform, so nothing is written. Recording the
        // version after the parents were written keeps their carrying it along from counting as a
        // move by code.
        if (b->isKinematic_) {
            b->poseVersion_ = ChainVersion(t);
            continue;
        }
        // Sleeping bodies keep their pose unless a parent body moved their transform along.
        if (!rb->isActive() && ChainVersion(t) == b->poseVersion_)
            continue;
        glm::vec3 position;
        glm::quat rotation;
        ObjectPose(rb->getWorldTransform(), b->comOffset_, position, rotation);
        // After a teleport or on the first step both poses are the same, so Render does not sweep
        // the body across the gap.
        b->previousPosition_ = b->hasStepPose_ ? b->currentPosition_ : position;
        b->previousRotation_ = b->hasStepPose_ ? b->currentRotation_ : rotation;
        b->currentPosition_ = position;
        b->currentRotation_ = rotation;
        b->hasStepPose_ = true;
        t->SetPositionAndRotation(position, rotation);
        b->poseVersion_ = ChainVersion(t);
    }
}

void PhysicsWorld::Render() {
    // Interpolating bodies show the pose between the last two steps; the Bullet bodies are
    // untouched. That pose also carries the transforms below them, such as a car's jointed panels,
    // so afterwards every body drawn or possibly carried has its pose version brought up to date
    // unless code moved it since the step: drawing never reads as a teleport at the next step, and
    // a carried body, kinematic or not, keeps the pose Bullet gave it. A body code did move keeps
    // its stale version and goes where its transform is at the next step.
    if (orderDirty_)
        SortBodies();  // parents first, and up-to-date belowBody_ flags
    float step = Time::fixedDeltaTime();
    // With a step of 0.02, a fixed time of 1.02 and a time of 1.03, alpha is 0.5, halfway between
    // the two poses.
    float alpha = std::clamp(static_cast<float>((Time::time() - Time::fixedTime()) / step), 0.0f, 1.0f);
    auto drawnBetween = [](const Rigidbody& b) {
        return b.interpolation_ == RigidbodyInterpolation::Interpolate && !b.isKinematic_ && b.hasStepPose_;
    };
    // Done for all bodies before any transform is written, because drawing a parent raises the
    // ChainVersion of those below and would make them look moved by code.
    for (Rigidbody* b : bodies_) {
        if (b->belowBody_ || drawnBetween(*b))
            b->movedByCode_ = ChainVersion(b->transform()) != b->poseVersion_;
    }
    for (Rigidbody* b : bodies_) {
        bool between = drawnBetween(*b);
        if ((!b->belowBody_ && !between) || b->movedByCode_)
            continue;
        Transform* t = b->transform();
        if (between) {
            glm::vec3 p = glm::mix(b->previousPosition_, b->currentPosition_, alpha);
            glm::quat r = glm::slerp(b->previousRotation_, b->currentRotation_, alpha);
            t->SetPositionAndRotation(p, r);
        }
        b->poseVersion_ = ChainVersion(t);
    }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    // Joints that ignore their connected body's mass hold on to a stand-in that moves with it.
    for (Joint* j : self->joints_) {
        if (j->proxy_ && j->otherBody_)
            FollowConnectedBody(*j);
    }
}

void PhysicsWorld::PostTick(btDynamicsWorld* world, float) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    // Runs after each internal tick, not once per step, so a contact that lasts for a single
    // substep can still be collected.
    self->tracker_.CollectTick(*self->dispatcher_);
    self->CheckJointBreaks();
}

void PhysicsWorld::FixedStep() {
    if (shuttingDown_)
        return;
    // Flush must precede the sync, which uses the objects and centre offsets it builds. Write-back
    // comes before Dispatch, so whatever that calls sees the transforms of the finished step.
    Flush();
    SyncBeforeStep();
    tracker_.BeginStep();
    float step = Time::fixedDeltaTime();
    // Splits the step into equal ticks: 0.02 with 4 substeps asks Bullet for ticks of 0.005.
    world_->stepSimulation(step, substeps_, step / static_cast<float>(substeps_));
    WriteBackPoses();
    tracker_.EndStep();
    tracker_.Dispatch();
}

}  // namespace dw
