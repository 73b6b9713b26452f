/*
 * Checks how the music and sound volumes and the switches travel from the player data file to the
 * settings manager, the audio sources and the null back end's record, and back to the file. The
 * tests put a file in place, start the main scene, change settings and compare the getters, the
 * audible volumes and the file text. Only ApplyChanges is expected to carry a change into the
 * file. Restart builds a new engine on the same data folder, so values seen after it came through
 * that file or the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamedata/GameDataManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::Manager {
namespace {

class GameSettingsManagerTest : public test::MainMenuServicesFixture {
protected:
    // A player data file with these settings and 700 cash.
    static std::string SavedSettings(float music, float sound, bool viberation, bool notification) {
        auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
        // std::to_string prints six decimals, so 0.2f is stored as 0.200000. There is no
        // isSlowMotion key here, though the text expected after applying has one.
        return R"({"isMusic":true,"isSound":true,"isViberation":)" + flag(viberation) +
               R"(,"isPushNotification":)" + flag(notification) +
               R"(,"isTutorialCompleted":false,"playerCash":700,"levelIndex":3,"musicVolume":)" +
               std::to_string(music) + R"(,"soundVolume":)" + std::to_string(sound) + "}";
    }
    // Neither pointer is checked, so call this only once the main scene is open.
    static PlayerData::GameData& Record() { return *PlayerData::GameDataManager::Instance()->GetGameData(); }
};

TEST_F(GameSettingsManagerTest, StoredSettingsAreLiveAndOnTheSourcesFromTheFirstFrame) {
    struct Case {
        const char* name;
        std::string file;  // empty: a first start without a player data file
        float music;
        float sound;
        bool viberation;
        bool notification;
    };
    // Music and sound differ in every row, and the last row splits the switches, so a mix-up
    // within either pair fails.
    const std::vector<Case> cases = {
        // A fresh record holds the shipped defaults, not the manager's construction values.
        {"first start", "", 0.5f, 0.8f, true, true},
        {"saved 0.2 and 0.8", SavedSettings(0.2f, 0.8f, true, true), 0.2f, 0.8f, true, true},
        {"music off, sound full, switches off", SavedSettings(0.0f, 1.0f, false, false), 0.0f, 1.0f, false,
         false},
        {"switches apart", SavedSettings(0.75f, 0.25f, false, true), 0.75f, 0.25f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data folder outlives each round, so an earlier round's file would otherwise reach a
        // row that wants none. A missing file is no error here.
        std::filesystem::remove(SaveFile());
        if (!c.file.empty())
            WriteSaveFile(c.file);
        Restart();
        GameSettingsManager* settings = Settings();
        // A failed ASSERT inside OpenMainMenu leaves only that helper; this one ends the test
        // before the pointer is used.
        ASSERT_NE(settings, nullptr);
        EXPECT_FLOAT_EQ(settings->MusicVolume(), c.music);
        EXPECT_FLOAT_EQ(settings->SoundVolume(), c.sound);
        EXPECT_EQ(settings->IsViberation(), c.viberation);
        EXPECT_EQ(settings->IsNotification(), c.notification);
        EXPECT_FLOAT_EQ(Music()->volume(), c.music);
        EXPECT_FLOAT_EQ(Sound()->volume(), c.sound);
        // Comparing whole vectors also demands exactly one playing copy of the clip.
        EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{c.music});
        Audio()->PlayButtonClickSound();
        EXPECT_EQ(Heard("Audio/Click"), std::vector<float>{c.sound});
    }
}

TEST_F(GameSettingsManagerTest, SliderMovesAreHeardAtOnceButOnlyAppliedOnesSurviveARestart) {
    WriteSaveFile(SavedSettings(0.2f, 0.8f, true, true));
    OpenMainMenu();
    RunFrames(1);
    // The first frame itself writes the file (the game manager saves the shown cash).
    const std::string saved = ReadSaveFile();
    // Heard lists only sounds still playing, so the jingle must start before the sliders move.
    Audio()->PlayCashAddSound();

    Settings()->ChangeMusicVolume(0.0f);
    // Silenced music stays in the list at volume 0; a stopped clip would give an empty vector.
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{0.0f}) << "music silenced at once";
    EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{0.8f});
    Settings()->ChangeSoundVolume(0.4f);
    EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{0.4f}) << "a playing effect follows the slider";
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(Settings()->MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Settings()->SoundVolume(), 0.4f);
    // Two frames give any per-frame code the chance to restore a volume or save.
    RunFrames(2);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.0f) << "nothing puts the saved volume back while running";
    EXPECT_EQ(ReadSaveFile(), saved) << "slider moves do not write the file";

    Restart();
    EXPECT_FLOAT_EQ(Music()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(Sound()->volume(), 0.8f);
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{0.2f});

    // The same two moves as before the restart, so ApplyChanges alone accounts for the different
    // outcome.
    Settings()->ChangeMusicVolume(0.0f);
    Settings()->ChangeSoundVolume(0.4f);
    Settings()->ApplyChanges();
    Restart();
    EXPECT_FLOAT_EQ(Music()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(Sound()->volume(), 0.4f);
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{0.0f});
}

TEST_F(GameSettingsManagerTest, ApplyWritesEachSettingUnderItsOwnKeyAndKeepsTheRestOfTheRecord) {
    WriteSaveFile(SavedSettings(0.5f, 0.5f, true, false));
    OpenMainMenu();
    RunFrames(1);
    Settings()->ChangeMusicVolume(0.25f);
    Settings()->ChangeSoundVolume(0.75f);
    Settings()->SetIsViberation(false);
    Settings()->SetIsNotification(true);
    Settings()->SetIsSlowMotion(false);
    EXPECT_TRUE(Record().isViberation) << "toggles change the memory only until applied";
    Settings()->ApplyChanges();
    // The comparison covers the full text, so key order counts too, and the untouched 700 cash and
    // level 3 must come through.
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"isMusic":true,"isSound":true,"isViberation":false,"isPushNotification":true,)"
        R"("isTutorialCompleted":false,"playerCash":700,"levelIndex":3,"musicVolume":0.25,"soundVolume":0.75,)"
        R"("isSlowMotion":false})");

    // Both switches flip back while the volumes stay alone, so a second apply must keep 0.25 and
    // 0.75.
    Settings()->SetIsNotification(false);
    Settings()->SetIsViberation(true);
    Settings()->ApplyChanges();
    Restart();
    EXPECT_TRUE(Settings()->IsViberation());
    EXPECT_FALSE(Settings()->IsNotification());
    EXPECT_FLOAT_EQ(Settings()->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Settings()->SoundVolume(), 0.75f);
    EXPECT_EQ(Record().playerCash, 700);
}

TEST_F(GameSettingsManagerTest, ReEnablingReloadsThePlayerDataAndDropsUnappliedChanges) {
    // All four values changed below differ from these, so each check can tell a reload from a
    // leftover.
    WriteSaveFile(SavedSettings(0.2f, 0.8f, true, false));
    OpenMainMenu();
    RunFrames(1);
    GameSettingsManager* settings = Settings();
    settings->ChangeSoundVolume(0.1f);
    settings->ChangeMusicVolume(0.9f);
    settings->SetIsViberation(false);
    settings->SetIsNotification(true);
    settings->gameObject()->SetActive(false);
    // No frame runs before the checks, so the reload has to happen within this call.
    settings->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(settings->SoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.2f);
    EXPECT_TRUE(settings->IsViberation());
    EXPECT_FALSE(settings->IsNotification());
    EXPECT_EQ(Settings(), settings) << "the same manager, not a new one";
}

}  // namespace
}  // namespace Velmora::Dentwork::Manager
