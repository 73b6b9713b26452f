/*
 * Registers the defaults asset and the data manager under fixed text names, which are separate
 * from their C++ namespaces.
 */
#include "game/gamedata/GamedataTypes.h"

#include "engine/core/FieldOps.h"
#include "game/gamedata/GameDataManager.h"
#include "game/gamedata/GameDefaultData.h"

namespace Velmora::Dentwork {

void RegisterGamedataTypes() {
    dw::TypeRegistry::Register<PlayerData::GameDefaultData>("GameDefaultData");
    dw::TypeRegistry::Register<PlayerData::GameDataManager>("GameDataManager");
}

}  // namespace Velmora::Dentwork
