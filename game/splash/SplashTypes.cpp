/*
 * Enters the two splash managers in the engine's type registry, each under its class name without
 * the Splash namespace.
 */
#include "game/splash/SplashTypes.h"

#include "engine/core/FieldOps.h"
#include "game/splash/DentworkSceneManager.h"
#include "game/splash/SplashManager.h"

namespace Velmora::Dentwork {

void RegisterSplashTypes() {
    dw::TypeRegistry::Register<Splash::DentworkSceneManager>("DentworkSceneManager");
    dw::TypeRegistry::Register<Splash::SplashManager>("SplashManager");
}

}  // namespace Velmora::Dentwork
