/*
 * Answers Bullet's wheel rays with the nearest surface the vehicle may stand on. castRay builds a
 * GroundRay for each query, the world's ray test asks its needsCollision about candidate objects,
 * and the closest accepted hit is copied into the result.
 */
#include "engine/vehiclekit/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsOwners.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* chassis, Transform* root,
              int wreckLayer)
        : ClosestRayResultCallback(from, to), chassis(chassis), root(root), wreckLayer(wreckLayer) {}

    // Runs before the object's shape is tested, so a rejected object cannot hide the ground behind
    // it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == chassis || PhysicsOwners::IsTrigger(object))
            return false;
        // Objects without a Rigidbody skip these checks and go straight to Bullet's own group and
        // mask filter.
        if (Rigidbody* body = PhysicsOwners::BodyOf(object)) {
            if ((root && body->transform()->IsChildOf(root)) || body->gameObject()->layer() == wreckLayer)
                return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    const btCollisionObject* chassis;
    Transform* root;
    int wreckLayer;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis,
                                   Transform* vehicleRoot)
    : world_(world),
      chassis_(chassis),
      root_(vehicleRoot),
      wreckLayer_(LayerMask::NameToLayer(KitSettings::Instance().wreckLayerName)) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    // The root is fetched anew for each ray; when it is null the tree test is skipped, while the
    // chassis test still applies.
    GroundRay ray(from, to, chassis_, root_.Get(), wreckLayer_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit())
        return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld;
    result.m_hitNormalInWorld.normalize();
    // A share of the ray, not a length: 0.25 on a 2 m ray means 0.5 m from its start.
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet only tests the result for null; the ground itself is treated as fixed.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace dw
