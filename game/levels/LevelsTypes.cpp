#include "game/levels/LevelsTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterLevelsTypes() {}

}  // namespace Velmora::Dentwork
