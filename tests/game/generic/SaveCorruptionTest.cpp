/*
 * Damages save files in many ways and checks that loading them still gives usable player data,
 * level progress and vehicle progress. DamagedCopies turns one good text into a table of broken
 * ones, and for each entry a test stores the bytes, loads them through the manager or the merge,
 * checks the disk and the loaded values, and saves again. IsJsonObject alone decides whether a
 * copy counts as unreadable, because some damage leaves valid JSON. The checks in
 * ExpectCopiedWhenUnreadable have to run before the save, which replaces the damaged bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "engine/core/SceneManager.h"
#include "game/gamedata/GameDataManager.h"
#include "game/generic/CatalogueProgressMerge.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "game/vehicles/VehiclesMetaDataWrapper.h"
#include "tests/support/MemoryDataFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

namespace fs = std::filesystem;
using Levels::Core::LevelMetaData;
using Levels::Core::LevelsMetaDataWrapper;
using Vehicles::Core::VehicleMetaData;
using Vehicles::Core::VehiclesMetaDataWrapper;

// One damaged copy of a save file and how it came about.
struct Damage {
    std::string how;
    std::string bytes;
};

// Every way of damaging `good` the table tries: cut at every offset (0 is the empty file), one
// bit flipped in every byte, garbage of a few sizes, and a huge file both readable and not.
std::vector<Damage> DamagedCopies(const std::string& good, const std::string& hugeReadable) {
    std::vector<Damage> out;
    // Stops short of good.size(), so the undamaged text is never in the table.
    for (size_t n = 0; n < good.size(); ++n)
        out.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
    for (size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        // The bit moves on with the offset, giving one copy per byte instead of eight. Some copies
        // stay readable: in goodLevels byte 2 is the l of lastSelectedIndex, and flipping bit 2
        // makes it an h (0x6C to 0x68), so the text parses but the key is gone. Byte 21 is the
        // index digit 1, and flipping bit 5 makes it 0x11, a control character that JSON does not
        // allow there.
        flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
        out.push_back({"bit " + std::to_string(i % 8) + " of byte " + std::to_string(i), flipped});
    }
    // A fixed seed gives the same garbage on every run, so a failure named by its size can be
    // repeated.
    std::mt19937 random(17);
    for (size_t size : {1u, 7u, 64u, 4096u}) {
        std::string garbage(size, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random());
        out.push_back({"garbage of " + std::to_string(size) + " bytes", garbage});
    }
    out.push_back({"huge and readable", hugeReadable});
    // JSON does not allow '[' right after '{', and none of the 2,097,152 brackets is closed, so
    // this text cannot parse.
    out.push_back({"huge and unreadable", "{" + std::string(2u << 20, '[')});
    return out;
}

// Parsing is not enough: a bare number or an array is valid JSON but counts as unreadable here,
// because a save has to be an object.
bool IsJsonObject(const std::string& text) {
    nlohmann::json parsed;
    return dw::JsonUtility::Parse(text, parsed) && parsed.is_object();
}

class SaveCorruptionTest : public dw::test::MemoryDataFixture {
protected:
    void SetUp() override {
        MemoryDataFixture::SetUp();
        engine->scenes().SetBuildList({"Main"});
        // The scene is made active before a test calls Make, so that new objects have a listed
        // scene to go into.
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
        // Store writes straight into the save folder and an ofstream creates no folders, so Init
        // has to make it first.
        SaveSystem::Init();
    }
    fs::path Saves() const { return root / "Saves"; }
    // A missing file also reads as an empty string, so a test that must tell it from an empty file
    // has to ask fs::exists.
    std::string Read(const std::string& name) const {
        std::ifstream in(Saves() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Leaves `bytes` as the file `name`, with no copy of an earlier damaged one.
    void Store(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader opens it.
        std::ofstream(Saves() / name, std::ios::binary | std::ios::trunc) << bytes;
        fs::remove(Saves() / (name + ".corrupt"));
        ExpectError(name);
    }
    // The rules every damaged file obeys: reading it changes nothing on the disk, an unreadable
    // one is copied byte for byte to "<name>.corrupt" and a readable one is not.
    void ExpectCopiedWhenUnreadable(const std::string& name, const std::string& bytes) {
        EXPECT_EQ(Read(name), bytes);
        const bool unreadable = !IsJsonObject(bytes);
        // A failing ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_EQ(fs::exists(Saves() / (name + ".corrupt")), unreadable);
        if (unreadable) {
            EXPECT_TRUE(Read(name + ".corrupt") == bytes) << "the copy differs from the damaged file";
        }
    }

    // Loads `bytes` as a progress file of a three-entry catalogue starting `catalogue`, whose
    // open entries have the flag `open`; then saves it back.
    template <class Record, class Entry>
    void LoadProgress(const std::string& name, const CatalogueProgressMerge<Record, Entry>& merge,
                      std::vector<Entry> Record::*list, std::deque<bool> catalogue, bool open,
                      const std::string& bytes) {
        // The load writes through flagOf into `catalogue`, so the states before it have to be
        // copied first.
        const std::deque<bool> initial = catalogue;
        // A deque<bool> holds real bools that a bool& can refer to, which vector<bool> does not.
        // An index outside the catalogue throws in at().
        auto flagOf = [&catalogue](int i) -> bool& { return catalogue.at(static_cast<size_t>(i)); };
        Store(name, bytes);
        Record record;
        // Load returns true for unreadable bytes as well; falling back to the catalogue is not a
        // failure.
        EXPECT_TRUE(merge.Load(name, record, 3, flagOf));
        ExpectCopiedWhenUnreadable(name, bytes);
        // The catalogue sets the size, not the file: hugeLevels lists 10,001 entries and
        // hugeVehicles none, and both end with 3.
        EXPECT_EQ((record.*list).size(), 3u);
        EXPECT_GE(record.lastSelectedIndex, 0);
        EXPECT_LT(record.lastSelectedIndex, 3);
        EXPECT_EQ(catalogue[0], open) << "the first entry is always open";
        if (!IsJsonObject(bytes)) {
            EXPECT_EQ(catalogue, initial) << "an unreadable file leaves the catalogue's own states";
            EXPECT_EQ(record.lastSelectedIndex, 0);
        }
        EXPECT_TRUE(merge.Save(name, record, 3, flagOf));
        EXPECT_EQ(Read(name), dw::JsonUtility::ToJson(record));
    }
};

TEST_F(SaveCorruptionTest, DamagedPlayerDataFallsBackToTheDefaults) {
    const std::string name = "Dentwork_GameData.dat";
    // Comparing serialised text checks every field that is saved, without naming them one by one.
    const std::string defaults = dw::JsonUtility::ToJson(*std::make_unique<PlayerData::GameData>());
    // These values differ from the defaults, so the good text, and the copies cut from it, are not
    // just the defaults written out.
    PlayerData::GameData played;
    played.playerCash = 12345;
    played.isViberation = false;
    played.musicVolume = 0.25f;
    const std::string good = dw::JsonUtility::ToJson(played);
    const std::string huge = R"({"playerCash":77,"note":")" + std::string(2u << 20, 'x') + "\"}";
    for (const Damage& d : DamagedCopies(good, huge)) {
        SCOPED_TRACE(d.how);
        Store(name, d.bytes);
        dw::GameObject* holder = Make("GameDataManager");
        holder->AddComponent<PlayerData::GameDataManager>();
        PlayerData::GameDataManager* manager = PlayerData::GameDataManager::Instance();
        ASSERT_NE(manager, nullptr);
        PlayerData::GameData& data = *manager->GetGameData();
        ExpectCopiedWhenUnreadable(name, d.bytes);
        if (!IsJsonObject(d.bytes)) {
            EXPECT_EQ(dw::JsonUtility::ToJson(data), defaults);
        }
        // Checked for readable copies too, since damage can leave a well-formed number outside the
        // range: flipping bit 3 of the first digit turns 0.25 into 8.25.
        for (float volume : {data.musicVolume, data.soundVolume})
            EXPECT_TRUE(std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f) << volume;
        if (d.how == "huge and readable") {
            EXPECT_EQ(data.playerCash, 77);
        }
        // Taken before SaveData, so a save that changed the data in memory would show up as a
        // difference.
        const std::string expected = dw::JsonUtility::ToJson(*manager->GetGameData());
        manager->SaveData();
        EXPECT_EQ(Read(name), expected);
        // Removed at once, so that the next round's Instance() is a manager that has loaded the
        // next damaged file.
        dw::Object::DestroyImmediate(holder);
    }
}

TEST_F(SaveCorruptionTest, DamagedProgressFilesFallBackToTheCatalogue) {
    // The last argument is the flag value of an open entry. An open level has IsLocked false and
    // an open vehicle has IsBought true, so the two merges, and the `open` values passed to
    // LoadProgress below, are opposites.
    const CatalogueProgressMerge<LevelsMetaDataWrapper, LevelMetaData> levels{
        &LevelsMetaDataWrapper::levelMetaDatas, &LevelMetaData::IsLocked, false};
    const CatalogueProgressMerge<VehiclesMetaDataWrapper, VehicleMetaData> vehicles{
        &VehiclesMetaDataWrapper::vehicleMetaDatas, &VehicleMetaData::IsBought, true};
    const std::string goodLevels =
        R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true}]})";
    const std::string goodVehicles =
        R"({"lastSelectedIndex":2,"vehicleMetaDatas":[{"IsBought":true},{"IsBought":false},{"IsBought":true}]})";
    // A first entry nested deeper than any recursion could follow, then a list far too long.
    std::string hugeLevels =
        R"({"lastSelectedIndex":1,"levelMetaDatas":[)" + std::string(100000, '[') + std::string(100000, ']');
    for (int i = 0; i < 10000; ++i)
        hugeLevels += R"(,{"IsLocked":false})";
    hugeLevels += "]}";
    for (const Damage& d : DamagedCopies(goodLevels, hugeLevels)) {
        SCOPED_TRACE("levels, " + d.how);
        LoadProgress("Dentwork_LevelsData.dat", levels, &LevelsMetaDataWrapper::levelMetaDatas,
                     {false, true, true}, false, d.bytes);
    }
    // Only whitespace stands between the brackets, so this is a valid object with an empty list
    // and no lastSelectedIndex; the entries and the index have to come from elsewhere than the
    // file.
    const std::string hugeVehicles = R"({"vehicleMetaDatas":[)" + std::string(2u << 20, ' ') + "]}";
    for (const Damage& d : DamagedCopies(goodVehicles, hugeVehicles)) {
        SCOPED_TRACE("vehicles, " + d.how);
        LoadProgress("Dentwork_VehicleData.dat", vehicles, &VehiclesMetaDataWrapper::vehicleMetaDatas,
                     {true, false, false}, true, d.bytes);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
