#include "game/vehicles/VehicleComponent.h"

#include "engine/core/GameObject.h"
#include "game/vehicles/DetachablePart.h"

namespace Velmora::Dentwork::Vehicles::Core {

VehicleComponent::VehicleComponent() = default;
VehicleComponent::~VehicleComponent() = default;

DetachablePart* VehicleComponent::GetDetachablePart() const {
    return detachablePart.Get();
}

bool VehicleComponent::IsActive() const {
    return gameObject()->activeInHierarchy();
}

void VehicleComponent::Awake() {
    damagePartName = std::string(dw::EnumToName(damageablePartType));
    // A part of kind None stands for nothing on the vehicle, so it never speaks for a panel.
    if (damageablePartType != DamageablePartType::None)
        detachablePart = GetComponent<DetachablePart>();
}

}  // namespace Velmora::Dentwork::Vehicles::Core
