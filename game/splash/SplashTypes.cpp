#include "game/splash/SplashTypes.h"

#include "engine/core/Reflection.h"

namespace Velmora::Dentwork {

void RegisterSplashTypes() {}

}  // namespace Velmora::Dentwork
