/*
 * Enters this directory's six manager classes in the engine's type registry, each under a string
 * equal to its class name. Other code that finds a type by that string depends on the spelling, so
 * a renamed class needs its string considered separately.
 */
#include "game/manager/ManagerTypes.h"

#include "engine/core/FieldOps.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSettingsManager.h"
#include "game/manager/TaskPrompterManager.h"

namespace Velmora::Dentwork {

void RegisterManagerTypes() {
    using namespace Manager;
    dw::TypeRegistry::Register<AdManager>("AdManager");
    dw::TypeRegistry::Register<Analytics_Mediator>("Analytics_Mediator");
    dw::TypeRegistry::Register<AudioManager>("AudioManager");
    dw::TypeRegistry::Register<GameSettingsManager>("GameSettingsManager");
    dw::TypeRegistry::Register<TaskPrompterManager>("TaskPrompterManager");
    dw::TypeRegistry::Register<GameManager>("GameManager");
}

}  // namespace Velmora::Dentwork
