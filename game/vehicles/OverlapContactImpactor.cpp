/*
 * Turns a position, radius and impulse into point dents on nearby meshes. The shorter overloads
 * fill in the values they lack and end in the three-argument one, which runs a physics overlap
 * query and hands one point per collider to the vehicle's damage module. Awake has to run first:
 * until it has found the controller, a call dents nothing.
 */
#include "game/vehicles/OverlapContactImpactor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "game/vehicles/VehicleBehaviour.h"

namespace Velmora::Dentwork::Vehicles::Core {

namespace {
/// The sphere of a shock dent at the impactor, metres.
constexpr float kShockRadius = 0.01f;
}  // namespace

OverlapContactImpactor::OverlapContactImpactor() = default;
OverlapContactImpactor::~OverlapContactImpactor() = default;

void OverlapContactImpactor::ApplyShockDamage() {
    ApplySpheredContactDamage(transform()->position(), kShockRadius, 1.0f);
}

void OverlapContactImpactor::ApplyShockDamage(float impulse) {
    // Without a vehicle component the factor is 1 and the impulse passes unscaled; with a factor
    // of 0.5, an impulse of 4 dents with 2.
    const VehicleBehaviour* vehicle = vehicleBehaviour.Get();
    const float factor = vehicle ? vehicle->GetShockImpulseFactor() : 1.0f;
    ApplySpheredContactDamage(transform()->position(), kShockRadius, factor * impulse);
}

void OverlapContactImpactor::ApplySpheredContactDamage(glm::vec3 center, float radius) {
    ApplySpheredContactDamage(center, radius, 1.0f);
}

void OverlapContactImpactor::ApplySpheredContactDamage(glm::vec3 center, float radius, float impulse) {
    dw::CarController* controller = carController.Get();
    dw::DamageModule* module = controller ? controller->damageModule() : nullptr;
    if (!module)
        return;  // an impactor always sits inside a vehicle with its damage module
    const glm::vec3 self = transform()->position();
    // The point is measured towards the impactor even when center lies elsewhere, so center and
    // radius only select the colliders.
    for (dw::Collider* collider : dw::Physics::OverlapSphere(center, radius))
        module->DamageClosestMesh(collider->ClosestPoint(self), impulse);
}

void OverlapContactImpactor::Awake() {
    carController = gameObject()->GetComponentInParent<dw::CarController>();
    vehicleBehaviour = gameObject()->GetComponentInParent<VehicleBehaviour>();
}

}  // namespace Velmora::Dentwork::Vehicles::Core
