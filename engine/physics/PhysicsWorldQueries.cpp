// PhysicsWorld: the queries (overlap sphere, raycast).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsOwners.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

namespace {

// Shared filter of the three queries. An object for which IdOf gives zero is skipped whatever the
// mask says, and triggers pass only on request.
bool Accepts(const btCollisionObject* object, LayerMask mask, bool hitTriggers) {
    if (!PhysicsOwners::IdOf(object))
        return false;
    if (!hitTriggers && PhysicsOwners::IsTrigger(object))
        return false;
    return mask.Contains(PhysicsOwners::LayerOf(object));
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close. A distance of 0.01 is a gap and is
        // skipped, while 0 or -0.2 counts as touching.
        if (cp.getDistance() > 0)
            return 0;
        // Bullet may pass the pair in either order, so the probe is identified first; the index of
        // the other side then picks the collider within a compound.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsOwners::ColliderOf(other, probeFirst ? index1 : index0);
        // One collider can yield several contact points, so it is added only the first time.
        if (c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerMask mask;
    bool hitTriggers;
    int childIndex = -1;

    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        // Bullet puts the child index of a compound in m_triangleIndex. Each result that arrives
        // is the nearest so far, so the index is overwritten every time, and set to -1 without
        // shape info, lest the index of a farther hit remain.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return fraction;
    }
};

void FillHit(RaycastHit& hit, const btVector3& point, const btVector3& normal, float distance,
             const btCollisionObject* object, int childIndex) {
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    hit.collider = PhysicsOwners::ColliderOf(object, childIndex);
    hit.rigidbody = PhysicsOwners::BodyOf(object);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    LayerMask mask;
    bool hitTriggers;
    const Transform* ignoreRoot;
    int childIndex = -1;

    SweepCallback(const btVector3& from, const btVector3& to, LayerMask m, bool triggers,
                  const Transform* ignore)
        : ClosestConvexResultCallback(from, to), mask(m), hitTriggers(triggers), ignoreRoot(ignore) {}
    // Bodies under ignoreRoot are refused here, before the narrow test, so the sweep goes on to
    // whatever lies behind them. An object without a Rigidbody is not exempted, even with
    // ignoreRoot set.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Accepts(object, mask, hitTriggers))
            return false;
        Rigidbody* body = ignoreRoot ? PhysicsOwners::BodyOf(object) : nullptr;
        return !body || !body->transform()->IsChildOf(ignoreRoot);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return fraction;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   bool hitTriggers) {
    // Pending collider and body changes must reach Bullet first, or the query would see the old
    // scene.
    Flush();
    // Written as a negation so that NaN is refused along with negative values.
    if (!(radius >= 0)) {
        Debug::LogError("OverlapSphere: the radius must not be negative (got " + std::to_string(radius) +
                        ")");
        return {};
    }
    // A radius of 0 is allowed and becomes a tiny sphere, which serves as a point test.
    btSphereShape sphere(std::max(radius, 1e-6f));
    // The probe lives on the stack and is never added to the world; contactTest only needs its
    // shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback;
    callback.probe = &probe;
    callback.mask = mask;
    callback.hitTriggers = hitTriggers;
    world_->contactTest(&probe, callback);
    return callback.found;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, bool hitTriggers) {
    Flush();
    float len = glm::length(direction);
    // A zero direction cannot be normalised. The negated tests also turn away NaN, and on this
    // path hit keeps its old contents.
    if (!(len > 0) || !(maxDistance > 0))
        return false;
    glm::vec3 dir = direction / len;
    // An infinite reach would give an unusable end point, since 0 times infinity is NaN on the
    // axes the ray does not follow. Finite distances are used as given, even above 1e6.
    float reach = std::isinf(maxDistance) ? 1e6f : maxDistance;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback callback(from, to, mask, hitTriggers);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit())
        return false;
    // The fraction runs from 0 to 1 over the whole reach. A direction of (0, 0, 5) is first cut to
    // unit length, so with a maxDistance of 20 a fraction of 0.25 means 5 metres.
    FillHit(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction * reach,
            callback.m_collisionObject, callback.childIndex);
    return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers,
                              const Transform* ignoreRoot) {
    Flush();
    float len = glm::length(direction);
    // Unlike OverlapSphere, a radius of 0 is refused here, silently.
    if (!(len > 0) || !(maxDistance > 0) || !(radius > 0))
        return false;
    glm::vec3 dir = direction / len;
    float reach = std::isinf(maxDistance) ? 1e6f : maxDistance;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    SweepCallback callback(from.getOrigin(), to.getOrigin(), mask, hitTriggers, ignoreRoot);
    world_->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit())
        return false;
    // The distance is the travel of the centre, while the point lies on the surface that was hit.
    // A sphere of radius 0.5 sent 20 metres towards a wall 10 metres away stops near fraction
    // 0.475, so the distance is 9.5 and the point is 10 metres out.
    FillHit(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction * reach,
            callback.m_hitCollisionObject, callback.childIndex);
    return true;
}

}  // namespace dw
