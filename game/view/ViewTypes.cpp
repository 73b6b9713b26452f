#include "game/view/ViewTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterViewTypes() {}

}  // namespace Velmora::Dentwork
