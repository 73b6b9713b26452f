// Feeds any bytes to the player data manager as its file "Dentwork_GameData.dat", then saves.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/gamedata/GameDataManager.h"

using Velmora::Dentwork::PlayerData::GameData;
using Velmora::Dentwork::PlayerData::GameDataManager;

namespace {

// Both ends pass; NaN, the infinities and values such as -0.1 or 1.5 fail.
bool IsVolume(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fuzz = dw::fuzz;
    const std::string input = fuzz::Text(data, size);
    auto engine = fuzz::MakeEngine(std::string(DW_SOURCE_DIR) + "/content");
    const std::filesystem::path saves = fuzz::ScratchRoot() / "data" / "Saves";
    // Has to come after MakeEngine, which empties the data folder, and before the manager is added
    // below, or the manager would start without this input.
    fuzz::WriteFile(saves / "Dentwork_GameData.dat", input);
    engine->scenes().SetBuildList({"Fuzz"});
    engine->scenes().SetActiveScene(engine->scenes().CreateScene("Fuzz"));

    dw::GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
    GameDataManager* manager = GameDataManager::Instance();
    // No frame has run yet, so the manager must have its record by the time AddComponent returns,
    // whatever the file held.
    fuzz::Check(manager && manager->GetGameData(), "no player data after start");
    const GameData* loaded = manager->GetGameData();
    fuzz::Check(IsVolume(loaded->musicVolume) && IsVolume(loaded->soundVolume), "a volume outside 0 to 1");
    // The copy is optional, since readable input leaves none. When there is one, it must match the
    // input byte for byte.
    const bool corrupt = std::filesystem::exists(saves / "Dentwork_GameData.dat.corrupt");
    if (corrupt)
        fuzz::Check(fuzz::ReadFile(saves / "Dentwork_GameData.dat.corrupt") == input,
                    "the .corrupt copy differs from the unreadable file");
    // Holds for readable and unreadable input alike: until SaveData is called, the original file
    // must keep its bytes.
    fuzz::Check(fuzz::ReadFile(saves / "Dentwork_GameData.dat") == input, "reading changed the file");

    // The next save writes a file that reads back to the same record.
    const std::string expected = dw::JsonUtility::ToJson(*manager->GetGameData());
    // The expected text was taken before this call, so the two checks below catch both a file that
    // differs from the record and a save that alters the record in memory.
    manager->SaveData();
    fuzz::Check(fuzz::ReadFile(saves / "Dentwork_GameData.dat") == expected, "the save wrote something else");
    fuzz::Check(dw::JsonUtility::ToJson(*manager->GetGameData()) == expected,
                "the saved file reads back changed");
    return 0;
}
