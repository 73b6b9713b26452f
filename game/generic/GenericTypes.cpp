#include "game/generic/GenericTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterGenericTypes() {}

}  // namespace Velmora::Dentwork
