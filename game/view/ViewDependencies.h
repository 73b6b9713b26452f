#pragma once

#include <cstdint>

// Types of other game areas that the views only name (cached managers, the level mode of an
// entry). They are declared here alone, so the views need nothing more of those areas' headers.

namespace Velmora::Dentwork::Manager {
class GameManager;
class AdManager;
class GameSettingsManager;
}  // namespace Velmora::Dentwork::Manager

namespace Velmora::Dentwork::Levels::Manager {
class LevelManager;
}  // namespace Velmora::Dentwork::Levels::Manager

namespace Velmora::Dentwork::Levels::Core {
enum class TrailsMode : int32_t;
}  // namespace Velmora::Dentwork::Levels::Core

namespace Velmora::Dentwork::Vehicles::Manager {
class VehicleManager;
}  // namespace Velmora::Dentwork::Vehicles::Manager
