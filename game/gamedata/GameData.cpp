/*
 * Starts a player record by copying the defaults asset over the values set in the class. Slow
 * motion has no counterpart in the asset, so it starts from the class's own value.
 */
#include "game/gamedata/GameData.h"

#include "engine/core/Debug.h"
#include "game/gamedata/GameDefaultData.h"

namespace Velmora::Dentwork::PlayerData {

GameData::GameData() {
    const GameDefaultData* defaults = GameDefaultData::Instance();
    // Returning here leaves the members' initialisers in force, so the record is still complete.
    if (!defaults) {
        dw::Debug::LogError(
            "#Tegrin GameDataAssets/GameDefaultData is missing; the player starts from built-in values");
        return;
    }
    isMusic = defaults->isMusic;
    isSound = defaults->isSound;
    isViberation = defaults->isViberation;
    isPushNotification = defaults->isPushNotification;
    isTutorialCompleted = defaults->isTutorialCompleted;
    playerCash = defaults->defaultPlayerCash;
    levelIndex = defaults->defaultLevelIndex;
    musicVolume = defaults->musicVolume;
    soundVolume = defaults->soundVolume;
}

}  // namespace Velmora::Dentwork::PlayerData
