#include "game/manager/ManagerTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterManagerTypes() {}

}  // namespace Velmora::Dentwork
