#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/Reflection.h"
#include "game/vehicles/ShowRoomManager.h"
#include "game/vehicles/ShowRoomVehicle.h"
#include "game/vehicles/VehicleConfiguration.h"
#include "game/vehicles/VehicleManager.h"

namespace Velmora::Dentwork {

void RegisterVehiclesTypes() {
    dw::TypeRegistry::Register<Vehicles::Core::VehicleConfiguration>("VehicleConfiguration");
    dw::TypeRegistry::Register<Vehicles::Core::ShowRoomVehicle>("ShowRoomVehicle");
    dw::TypeRegistry::Register<Vehicles::Manager::VehicleManager>("VehicleManager");
    dw::TypeRegistry::Register<Vehicles::Manager::ShowRoomManager>("ShowRoomManager");
}

}  // namespace Velmora::Dentwork
