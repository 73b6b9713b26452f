#pragma once

namespace Velmora::Dentwork {

/// Registers every game area's reflected types. Call once after the engine areas.
void RegisterGameTypes();

}  // namespace Velmora::Dentwork
