/*
 * Runs the player data manager against save files of many shapes and checks the record it holds
 * and the text it writes. A test writes the file first, then starts the manager, which loads the
 * record as it is added, and finally saves and reads the file back. Missing or invalid fields fall
 * back to the shipped defaults one by one, while a file that cannot be parsed to an object falls
 * back entirely and is kept as a copy. Tables that start several managers destroy each one before
 * the next case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "game/gamedata/GameDataManager.h"
#include "game/generic/SaveSystem.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::PlayerData {
namespace {

namespace fs = std::filesystem;

// The saved text is compared with this exactly, so key order and number format count. The volume
// must appear as 0.8, not as the 0.800000011920929 that a float widened to double would print.
const std::string kDefaultsFile =
    R"({"isMusic":true,"isSound":true,"isViberation":true,"isPushNotification":true,"isTutorialCompleted":false,)"
    R"("playerCash":500,"levelIndex":0,"musicVolume":0.5,"soundVolume":0.8,"isSlowMotion":true})";

class GameDataManagerTest : public dw::test::EngineFixture {
protected:
    // The base set-up comes first because the engine is used right after it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Main"});
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
    }
    // Writes the player file as a previous run would have left it.
    void WriteSaveFile(const std::string& text) {
        fs::create_directories(dataDir / "Saves");
        std::ofstream(dataDir / "Saves" / "Dentwork_GameData.dat", std::ios::binary) << text;
    }
    std::string ReadSaveFile() const {
        std::ifstream in(dataDir / "Saves" / "Dentwork_GameData.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Any save file must be written before this call. It returns the registered instance and not
    // the component just added, so a manager that failed to register itself shows up in the test.
    GameDataManager* Start() {
        Make("GameDataManager")->AddComponent<GameDataManager>();
        return GameDataManager::Instance();
    }
};

TEST_F(GameDataManagerTest, FirstStartUsesTheShippedDefaultsAndSavesTheExactLine) {
    GameDataManager* manager = Start();
    ASSERT_NE(manager, nullptr);
    GameData* data = manager->GetGameData();
    EXPECT_EQ(data->playerCash, 500);
    EXPECT_FLOAT_EQ(data->musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(data->soundVolume, 0.8f);
    // Starting alone writes no file; the first save creates it.
    EXPECT_FALSE(fs::exists(dataDir / "Saves" / "Dentwork_GameData.dat"));
    manager->SaveData();
    EXPECT_EQ(ReadSaveFile(), kDefaultsFile);
    // Saving replaces the record, so a pointer taken earlier must not be used afterwards; fetch it
    // again.
    EXPECT_NE(manager->GetGameData(), data);  // a fresh record read back
    EXPECT_EQ(manager->GetGameData()->playerCash, 500);
}

TEST_F(GameDataManagerTest, MissingKeysKeepDefaultsAndKnownKeysSurviveSaves) {
    WriteSaveFile(
        R"({"playerCash":1234,"isMusic":false,"levelIndex":7,"isTutorialCompleted":true,"extra":[1,2]})");
    GameDataManager* manager = Start();
    GameData* data = manager->GetGameData();
    EXPECT_EQ(data->playerCash, 1234);
    EXPECT_FALSE(data->isMusic);
    EXPECT_FLOAT_EQ(data->soundVolume, 0.8f);
    data->playerCash = 10;
    manager->SaveData();
    // The second save works from the record read back after the first, so a value lost on the way
    // would show here. The unknown key "extra" is not carried over.
    manager->SaveData();
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"isMusic":false,"isSound":true,"isViberation":true,"isPushNotification":true,)"
        R"("isTutorialCompleted":true,"playerCash":10,"levelIndex":7,"musicVolume":0.5,"soundVolume":0.8,)"
        R"("isSlowMotion":true})")
        << "a file from before the slow-motion key loads as it is and gains the key, on, at the end";
}

TEST_F(GameDataManagerTest, MalformedFilesEndInDefaultsOrTheirValidFields) {
    struct Case {
        std::string name;
        std::string text;
        int cash;              // what the record holds after start
        bool corruptCopy;      // the file was unreadable as a whole
        const char* errorKey;  // a key the log must name, or null
    };
    // Text that is not a JSON object loses everything: the NaN row ends with 500 and not its 5,
    // since NaN is not valid JSON. In a readable object only the bad field falls back, as with
    // 2147483648, one more than an int32 holds. Negative cash is a valid value and is kept. The
    // garbage row gives its length of 11, because it begins with a zero byte that would otherwise
    // end the string at once.
    const std::vector<Case> cases = {
        {"empty", "", 500, true, nullptr},
        {"truncated early", kDefaultsFile.substr(0, 1), 500, true, nullptr},
        {"truncated middle", kDefaultsFile.substr(0, 60), 500, true, nullptr},
        {"truncated late", kDefaultsFile.substr(0, kDefaultsFile.size() - 1), 500, true, nullptr},
        {"binary garbage", std::string("\x00\xff\x13garbage\x80", 11), 500, true, nullptr},
        {"not an object", "[1,2,3]", 500, true, nullptr},
        {"NaN literal", R"({"playerCash":5,"musicVolume":NaN})", 500, true, nullptr},
        {"wrong type", R"({"playerCash":"lots","soundVolume":0.25})", 500, false, "playerCash"},
        {"huge number", R"({"playerCash":99999999999999999999,"levelIndex":2})", 500, false, "playerCash"},
        {"out of int32", R"({"playerCash":2147483648})", 500, false, "playerCash"},
        {"negative cash", R"({"playerCash":-40})", -40, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSaveFile(c.text);
        // Removes the copy left by an earlier case, which would otherwise satisfy or spoil the
        // check below.
        fs::remove(dataDir / "Saves" / "Dentwork_GameData.dat.corrupt");
        // A new capture for each case, so an error logged for an earlier one cannot count here.
        dw::LogCapture capture;
        ExpectError("Dentwork_GameData.dat");
        GameDataManager* manager = Start();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetGameData()->playerCash, c.cash);
        EXPECT_EQ(fs::exists(dataDir / "Saves" / "Dentwork_GameData.dat.corrupt"), c.corruptCopy);
        if (c.errorKey) {
            EXPECT_TRUE(capture.Contains(dw::LogLevel::Error, std::string("\"") + c.errorKey + "\""));
        }
        manager->SaveData();  // the next save replaces the bad file with a readable one
        EXPECT_EQ(ReadSaveFile().front(), '{');
        // Destroyed at once, so that the next case starts without an earlier instance.
        dw::Object::DestroyImmediate(manager->gameObject());
    }
}

// A volume is a float from 0 to 1: anything else in the file keeps the default (0.8 as shipped)
// and is never written back as something else.
TEST_F(GameDataManagerTest, VolumesOutsideZeroToOneKeepTheDefault) {
    struct Case {
        const char* stored;
        float volume;
        bool logged;
    };
    // Both limits are valid, so 0.0 and 1.0 are kept without a log line. 1e39 is too large for a
    // float and is refused like 7.5.
    const Case cases[] = {{"0.25", 0.25f, false}, {"1.0", 1.0f, false}, {"0.0", 0.0f, false},
                          {"7.5", 0.8f, true},    {"-0.1", 0.8f, true}, {"1e39", 0.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSaveFile(std::string(R"({"playerCash":9,"soundVolume":)") + c.stored + "}");
        ExpectError("soundVolume");
        // The fixture's log runs through the whole test, so only the difference from this count
        // belongs to the current case.
        const int before = log->Count(dw::LogLevel::Error, "\"soundVolume\"");
        GameDataManager* manager = Start();
        EXPECT_EQ(manager->GetGameData()->soundVolume, c.volume);
        EXPECT_EQ(log->Count(dw::LogLevel::Error, "\"soundVolume\"") - before, c.logged ? 1 : 0);
        manager->SaveData();
        // The value stands whole: the next key or the end of the record follows it.
        const std::string saved = ReadSaveFile();
        // Whole numbers keep their decimal point: 1.0 is saved as 1.0 and not as 1.
        const std::string wanted = "\"soundVolume\":" + (c.logged ? std::string("0.8") : c.stored);
        const size_t at = saved.find(wanted);
        ASSERT_NE(at, std::string::npos) << saved;
        // Without this, a longer number such as 0.80000001 would also match the search for 0.8.
        EXPECT_TRUE(saved[at + wanted.size()] == ',' || saved[at + wanted.size()] == '}') << saved;
        dw::Object::DestroyImmediate(manager->gameObject());
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::PlayerData
