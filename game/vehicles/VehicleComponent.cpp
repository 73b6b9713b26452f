#include "game/vehicles/VehicleComponent.h"

#include "game/generic/Pending.h"
#include "game/vehicles/DetachablePart.h"

namespace Velmora::Dentwork::Vehicles::Core {

VehicleComponent::VehicleComponent() = default;
VehicleComponent::~VehicleComponent() = default;

DetachablePart* VehicleComponent::GetDetachablePart() const {
    return detachablePart.Get();
}

bool VehicleComponent::IsActive() const {
    return DENTWORK_PENDING("VehicleComponent::IsActive");
}

void VehicleComponent::Awake() {
    DENTWORK_PENDING("VehicleComponent::Awake");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
