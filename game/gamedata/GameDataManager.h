#pragma once

#include <memory>
#include <string>

#include "game/gamedata/GameData.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::PlayerData {

/// Owns the player record and its file "Dentwork_GameData.dat": builds it from the defaults at
/// start, overwrites it from the file, and writes it back on request.
class GameDataManager : public Generic::Singleton<GameDataManager> {
public:
    GameDataManager();
    ~GameDataManager() override;

    /// Makes the record the defaults, then reads the file over them.
    void Init();
    /// Reads the file into a fresh record; without a file the record is kept. An unreadable file
    /// is logged, kept as "<name>.corrupt", and the record is kept. Volumes outside 0 to 1 keep
    /// the defaults.
    void LoadData();
    /// Writes the record, then reads it back into a fresh record; when the write fails the record
    /// in memory is kept as it is.
    void SaveData();
    /// The current record; owned by the manager and replaced by every save, so do not keep it.
    GameData* GetGameData() { return gameData.get(); }
    /// The player data file's name.
    const std::string& GetSavedFileName() const { return fileName; }

    template <class V>
    void Reflect(V& v) {
        Singleton<GameDataManager>::Reflect(v);
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    std::unique_ptr<GameData> gameData;
    std::string fileName = "Dentwork_GameData.dat";
};

}  // namespace Velmora::Dentwork::PlayerData
