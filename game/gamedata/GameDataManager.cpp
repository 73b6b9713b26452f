#include "game/gamedata/GameDataManager.h"

#include "engine/core/JsonUtility.h"
#include "game/generic/SaveSystem.h"

namespace Velmora::Dentwork::PlayerData {

GameDataManager::GameDataManager() = default;
GameDataManager::~GameDataManager() = default;

void GameDataManager::InternalInit() {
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
    auto loaded = std::make_unique<GameData>();
    std::string problem;
    if (!dw::JsonUtility::FromJsonOverwrite(*text, *loaded, fileName, &problem)) {
        dw::Debug::LogError("#Tegrin " + fileName + " cannot be parsed (" + problem +
                            "); keeping the current data");
        Generic::SaveSystem::KeepCorruptCopy(fileName);
        return;
    }
    gameData = std::move(loaded);
}

void GameDataManager::SaveData() {
    Generic::SaveSystem::SaveData(dw::JsonUtility::ToJson(*gameData), fileName);
    LoadData();
}

}  // namespace Velmora::Dentwork::PlayerData
