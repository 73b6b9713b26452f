#include "game/hurdles/HurdlesTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterHurdlesTypes() {}

}  // namespace Velmora::Dentwork
