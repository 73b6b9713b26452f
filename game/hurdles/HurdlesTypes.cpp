/*
 * Registers the hurdle behaviours with the engine's type registry, each under a string equal to
 * its class name. Register is a template over the class, so a new entry also needs that class's
 * header included above.
 */
#include "game/hurdles/HurdlesTypes.h"

#include "engine/core/FieldOps.h"
#include "game/hurdles/BoneCube.h"
#include "game/hurdles/BoneSphere.h"
#include "game/hurdles/Hurdle.h"
#include "game/hurdles/HydraulicPresser.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "game/hurdles/Move.h"
#include "game/hurdles/SmileyCannonBall.h"
#include "game/hurdles/SmileyCannonController.h"
#include "game/hurdles/SmilyCannonShooter.h"

namespace Velmora::Dentwork {

void RegisterHurdlesTypes() {
    using namespace Hurdles;
    dw::TypeRegistry::Register<Hurdle>("Hurdle");
    dw::TypeRegistry::Register<HydraulicPresser>("HydraulicPresser");
    dw::TypeRegistry::Register<HydraulicPresserController>("HydraulicPresserController");
    dw::TypeRegistry::Register<SmileyCannonController>("SmileyCannonController");
    dw::TypeRegistry::Register<SmilyCannonShooter>("SmilyCannonShooter");
    dw::TypeRegistry::Register<SmileyCannonBall>("SmileyCannonBall");
    // This class and BoneSphere pass their base's fields on through their own Reflect;
    // SoftbodyProp itself gets no entry here.
    dw::TypeRegistry::Register<BoneCube>("BoneCube");
    dw::TypeRegistry::Register<BoneSphere>("BoneSphere");
    dw::TypeRegistry::Register<Move>("Move");
}

}  // namespace Velmora::Dentwork
