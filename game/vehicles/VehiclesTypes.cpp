#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/Reflection.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/OverlapContactImpactor.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/vehicles/VehicleComponent.h"

namespace Velmora::Dentwork {

void RegisterVehiclesTypes() {
    dw::TypeRegistry::Register<Vehicles::Core::VehicleComponent>("VehicleComponent");
    dw::TypeRegistry::Register<Vehicles::Core::DetachablePart>("DetachablePart");
    dw::TypeRegistry::Register<Vehicles::Core::VehicleBehaviour>("VehicleBehaviour");
    dw::TypeRegistry::Register<Vehicles::Core::OverlapContactImpactor>("OverlapContactImpactor");
}

}  // namespace Velmora::Dentwork
