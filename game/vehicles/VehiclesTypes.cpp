#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterVehiclesTypes() {}

}  // namespace Velmora::Dentwork
