/*
 * Keeps one player record in memory in step with its save file. Init creates the record from the
 * defaults and loads the file over it; SaveData writes the record and loads it again. Both end in
 * LoadData, which swaps in a new record only after the text has been parsed and the volumes
 * checked.
 */
#include "game/gamedata/GameDataManager.h"

#include <cmath>

#include "engine/core/JsonUtility.h"
#include "game/generic/SaveSystem.h"

namespace Velmora::Dentwork::PlayerData {

namespace {

// A volume from the file outside 0 to 1 takes the default, with the key in the log.
void KeepVolumeInRange(GameData& data, float GameData::*volume, const char* key,
                       const std::string& fileName) {
    float value = data.*volume;
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f)
        return;
    dw::Debug::LogError("#Tegrin " + fileName + ": key \"" + key + "\": " + std::to_string(value) +
                        " is not a volume from 0 to 1; the field keeps its default");
    // A new GameData supplies the default, so a stored 1.5 becomes the defaults asset's volume,
    // not the one in use before the load.
    data.*volume = GameData().*volume;
}

}  // namespace

GameDataManager::GameDataManager() = default;
GameDataManager::~GameDataManager() = default;

void GameDataManager::InternalInit() {
    // The save store is set up first because Init reads from it straight away.
    Generic::SaveSystem::Init();
    Init();
}

void GameDataManager::Init() {
    gameData = std::make_unique<GameData>();
    LoadData();
}

void GameDataManager::LoadData() {
    std::optional<std::string> text = Generic::SaveSystem::LoadData(fileName);
    if (!text)
        return;
    // Parsing into a separate record means a failure halfway cannot leave the current one partly
    // overwritten.
    auto loaded = std::make_unique<GameData>();
    std::string problem;
    if (!dw::JsonUtility::FromJsonOverwrite(*text, *loaded, fileName, &problem)) {
        dw::Debug::LogError("#Tegrin " + fileName + " cannot be parsed (" + problem +
                            "); keeping the current data");
        Generic::SaveSystem::KeepCorruptCopy(fileName);
        return;
    }
    KeepVolumeInRange(*loaded, &GameData::musicVolume, "musicVolume", fileName);
    KeepVolumeInRange(*loaded, &GameData::soundVolume, "soundVolume", fileName);
    gameData = std::move(loaded);
}

void GameDataManager::SaveData() {
    // Dereferences the record, so Init must have run before the first save.
    if (!Generic::SaveSystem::SaveData(dw::JsonUtility::ToJson(*gameData), fileName)) {
        // Reading back the older file would undo what was just set (cash, settings).
        dw::Debug::LogWarning("#Tegrin " + fileName +
                              " was not written; the player data is kept in memory only");
        return;
    }
    LoadData();
}

}  // namespace Velmora::Dentwork::PlayerData
