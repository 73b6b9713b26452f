#include "game/GameTypes.h"

#include "engine/core/Reflection.h"
#include "game/gamedata/GameDataManager.h"
#include "game/gamedata/GameDefaultData.h"

namespace Velmora::Dentwork {

void RegisterGameTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    dw::TypeRegistry::Register<PlayerData::GameDefaultData>("GameDefaultData");
    dw::TypeRegistry::Register<PlayerData::GameDataManager>("GameDataManager");
}

}  // namespace Velmora::Dentwork
