/*
 * Enters the vehicle assets, components and managers in the type registry, each under a text name.
 * Plain records such as VehicleProperty are not registered here; they are reached through the
 * Reflect method of the type that holds them.
 */
#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/FieldOps.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/ImpactRumble.h"
#include "game/vehicles/OverlapContactImpactor.h"
#include "game/vehicles/ShowRoomManager.h"
#include "game/vehicles/ShowRoomVehicle.h"
#include "game/vehicles/VehicleAutoRecover.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/vehicles/VehicleComponent.h"
#include "game/vehicles/VehicleConfiguration.h"
#include "game/vehicles/VehicleManager.h"

namespace Velmora::Dentwork {

// Each name is the class name without its namespace, written as a literal. Renaming a class
// therefore leaves its registered name as it was until the string is changed too.
void RegisterVehiclesTypes() {
    dw::TypeRegistry::Register<Vehicles::Core::VehicleConfiguration>("VehicleConfiguration");
    dw::TypeRegistry::Register<Vehicles::Core::ShowRoomVehicle>("ShowRoomVehicle");
    dw::TypeRegistry::Register<Vehicles::Manager::VehicleManager>("VehicleManager");
    dw::TypeRegistry::Register<Vehicles::Manager::ShowRoomManager>("ShowRoomManager");
    dw::TypeRegistry::Register<Vehicles::Core::VehicleComponent>("VehicleComponent");
    dw::TypeRegistry::Register<Vehicles::Core::DetachablePart>("DetachablePart");
    dw::TypeRegistry::Register<Vehicles::Core::VehicleBehaviour>("VehicleBehaviour");
    dw::TypeRegistry::Register<Vehicles::Core::OverlapContactImpactor>("OverlapContactImpactor");
    dw::TypeRegistry::Register<Vehicles::Core::ImpactRumble>("ImpactRumble");
    dw::TypeRegistry::Register<Vehicles::Core::VehicleAutoRecover>("VehicleAutoRecover");
}

}  // namespace Velmora::Dentwork
