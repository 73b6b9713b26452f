/*
 * Sizes a new progress record, clamping before the unsigned cast, where -1 would become huge.
 */
#include "game/vehicles/VehiclesMetaDataWrapper.h"

#include <algorithm>

namespace Velmora::Dentwork::Vehicles::Core {

VehiclesMetaDataWrapper::VehiclesMetaDataWrapper(int maxVehicles)
    : vehicleMetaDatas(static_cast<size_t>(std::max(maxVehicles, 0))) {}

}  // namespace Velmora::Dentwork::Vehicles::Core
