/*
 * Runs the registration of each game area once, in a fixed order, however many times it is called.
 */
#include "game/GameTypes.h"

#include "game/gamedata/GamedataTypes.h"
#include "game/generic/GenericTypes.h"
#include "game/hurdles/HurdlesTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/manager/ManagerTypes.h"
#include "game/splash/SplashTypes.h"
#include "game/vehicles/VehiclesTypes.h"
#include "game/view/ViewTypes.h"

namespace Velmora::Dentwork {

void RegisterGameTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so a nested call made during registration would also return at
    // once.
    done = true;
    RegisterGenericTypes();
    RegisterSplashTypes();
    RegisterManagerTypes();
    RegisterGamedataTypes();
    RegisterLevelsTypes();
    RegisterVehiclesTypes();
    RegisterHurdlesTypes();
    RegisterViewTypes();
}

}  // namespace Velmora::Dentwork
