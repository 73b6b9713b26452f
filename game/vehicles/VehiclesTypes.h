#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/vehicles.
void RegisterVehiclesTypes();

}  // namespace Velmora::Dentwork
