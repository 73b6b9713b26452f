#pragma once

namespace dw {

/// Registers the vehicle kit: its components, the vehicle and panel layer names, and nothing else.
void RegisterVehicleKit();

}  // namespace dw
