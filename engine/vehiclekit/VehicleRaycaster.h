#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/core/Ref.h"

class btCollisionObject;
class btDynamicsWorld;

namespace dw {

class Transform;

/// The suspension rays of a raycast vehicle: they hit the world but never the vehicle itself
/// (its body, its panels, wheels that came off while still in its tree), nor trigger volumes, nor
/// the wreck that vehicles leave (KitSettings::wreckLayerName).
class VehicleRaycaster : public btVehicleRaycaster {
public:
    /// Rays in `world`, ignoring `chassis` and every body under `vehicleRoot`.
    VehicleRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis, Transform* vehicleRoot);

    /// Bullet's query: the nearest hit between `from` and `to`, or null.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    const btCollisionObject* chassis_;
    Ref<Transform> root_;
    int wreckLayer_;
};

}  // namespace dw
