#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btEmptyShape;
class btSequentialImpulseConstraintSolver;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace dw {

class Collider;
class Engine;
class Joint;
class Rigidbody;
class Transform;

/// The physics module: owns Bullet's dynamics world and keeps it in step with the scene. Each
/// fixed step it brings shapes and joints up to date, teleports bodies whose transforms code has
/// moved, steps Bullet by Time::fixedDeltaTime() (in `substeps` equal parts), writes the body
/// poses back to the transforms (parents before children) and then delivers the callbacks.
class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// The module of the running engine, or null.
    static PhysicsWorld* Current();

    void FixedStep() override;
    void Render() override;
    void Shutdown() override;

    /// Bullet's world (for the vehicle kit and benchmarks).
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    /// Gravity, m/s².
    glm::vec3 gravity() const;
    /// Sets gravity for every body.
    void SetGravity(const glm::vec3& gravity);
    /// Number of equal Bullet substeps per fixed step.
    int substeps() const { return substeps_; }
    /// Sets the substeps (1 to 16).
    void SetSubsteps(int substeps);
    /// Makes layers `a` and `b` ignore each other (or collide again).
    void IgnoreLayerCollision(int a, int b, bool ignore);
    /// True when layers `a` and `b` ignore each other.
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Every collider touching the sphere, each once, in Bullet's order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         bool hitTriggers);
    /// The nearest hit along a ray within `maxDistance`; false when nothing is hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, bool hitTriggers);
    /// The nearest hit of a sphere of `radius` swept from `origin` along `direction` within
    /// `maxDistance`; `hit.distance` is how far the sphere's centre got. Bodies on `ignoreRoot` or
    /// under it are passed through. False when nothing is hit.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, LayerMask mask, bool hitTriggers, const Transform* ignoreRoot);
    /// Brings shapes, bodies and joints up to date with the components (done before every step and
    /// query; cheap when nothing changed).
    void Flush();
    /// The bodies in the world (enabled, on active objects), parents first once sorted.
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    /// Counts the bodies that came into the world or left it, so callers can tell the set changed.
    uint64_t bodiesVersion() const { return bodiesVersion_; }

    // Engine-internal: components report to the world.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkBodyDirty(Rigidbody& body);
    void MarkBodyOrderDirty() { orderDirty_ = true; }
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool notify);
    void MarkColliderDirty(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void MarkJointDirty(Joint& joint);
    /// Engine-internal: true when the collision matrix and the kinds of `a` and `b` let them meet.
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    static void PreTick(btDynamicsWorld* world, float timeStep);
    static void PostTick(btDynamicsWorld* world, float timeStep);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    void RebuildCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void CreateOwnObject(Collider& collider);
    void DestroyOwnObject(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void BuildJoint(Joint& joint);
    void TearDownJoint(Joint& joint);
    static void FollowConnectedBody(Joint& joint);
    void ReportJoint(Joint& joint, const std::string& problem);
    Rigidbody* FindBody(Collider& collider) const;
    void SyncBeforeStep();
    void WriteBackPoses();
    void CheckJointBreaks();
    void SortBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btEmptyShape> emptyShape_;
    ContactTracker tracker_;

    std::vector<Rigidbody*> bodies_;     // parents before children once sorted
    std::vector<Collider*> standalone_;  // colliders with their own Bullet object
    std::vector<Joint*> joints_;
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<Rigidbody>> dirtyBodies_;
    std::vector<Ref<Joint>> dirtyJoints_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // freed after the next rebuild
    std::array<uint32_t, 32> collides_{};
    int substeps_ = 1;
    int nextId_ = 1;
    uint64_t bodiesVersion_ = 0;
    bool orderDirty_ = false;
    bool flushing_ = false;
    bool shuttingDown_ = false;
};

}  // namespace dw
