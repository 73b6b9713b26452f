/*
 * Loads the defaults asset on demand; while the cached reference yields null, each call tries the
 * load again.
 */
#include "game/gamedata/GameDefaultData.h"

#include "engine/core/Resources.h"

namespace Velmora::Dentwork::PlayerData {

GameDefaultData* GameDefaultData::Instance() {
    if (GameDefaultData* cached = instance.Get())
        return cached;
    instance = dw::Resources::Load<GameDefaultData>(kResourcePath);
    return instance.Get();
}

}  // namespace Velmora::Dentwork::PlayerData
