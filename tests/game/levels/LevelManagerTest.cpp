/*
 * Runs the level manager against generated scenes and save files in a temporary content tree.
 * WriteScene turns a short list of level specs into template and scene JSON, Start loads that
 * scene and hands back the manager, and the tests then call it and compare its state, the saved
 * file and the log. Content and any save file have to be written before Start, because the manager
 * takes its state while starting. Calling Start again on the same save folder plays the part of a
 * restart, so tests that loop over cases delete the folder first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Levels::Manager {
namespace {

namespace fs = std::filesystem;
using Core::LevelMode;
using Core::TrailsMode;

// One catalogue entry of the test scene.
struct LevelSpec {
    // Has no default, so every spec states its lock; {false} is an open level with the default
    // mode and no bonus of its own.
    bool locked;
    // Pasted unchanged into the scene JSON, so it has to be a mode name the content loader knows.
    const char* trailsMode = "TrailTrack";
    int levelBonus = 0;
};

// A main scene with a level manager over small track segments "Seg0" … and, when asked, the view
// registry with an (inactive) level map and an (inactive) game manager.
class LevelManagerTest : public dw::test::EngineFixture {
protected:
    // The base set-up runs first because the next line already uses the engine. "Main" must match
    // both the scene file WriteScene produces and the name Start loads.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Main"});
    }

    // Builds the whole scene as text: one template file per level, then the level manager with its
    // catalogue, then the optional view and game objects. managerFields is pasted raw in front of
    // the "levels" field, so a non-empty value must end with a comma or the JSON breaks.
    void WriteScene(const std::vector<LevelSpec>& levels, bool withViews = false, bool withGame = false,
                    const std::string& managerFields = "") {
        std::string entries;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string n = std::to_string(i);
            // The damage share grows with the index, 10 * (i + 1), so each segment can be told
            // apart: Seg0 asks for 10 percent and Seg3 for 40.
            WriteContent(
                "Templates/Seg" + n + ".json",
                R"({"kind": "template", "objects": [{"name": "Seg)" + n +
                    R"(", "components": [{"type": "LevelPatchComponent", "fields": {"damagePercentage": )" +
                    std::to_string(10 * (i + 1)) + "}}]}]}");
            // Every entry but the first starts with a comma. Each level gets two objectives, an
            // open one carrying its own number and a finished one, so level 2 reads "Crush 2" and
            // "Finish". The asset path leaves out the .json ending that the file was written with.
            entries += std::string(i ? "," : "") + R"({"levelPatchComponent": {"asset": "Templates/Seg)" + n +
                       R"(", "component": "LevelPatchComponent"}, "levelProperty": {"name": "Level )" + n +
                       R"(", "levelIndex": )" + n + R"(, "levelBonus": )" +
                       std::to_string(levels[i].levelBonus) + R"(, "IsLocked": )" +
                       (levels[i].locked ? "true" : "false") +
                       R"(, "levelMode": "Trails", "trailModeLevel": {"trailsMode": ")" +
                       levels[i].trailsMode + R"(", "trailObjectives": [{"message": "Crush )" + n +
                       R"("}, {"message": "Finish", "isDone": true}]}}})";
        }
        std::string objects = R"({"name": "Levels", "components": [{"type": "LevelManager", "fields": {)" +
                              managerFields + R"("levels": [)" + entries + "]}}]}";
        // The view manager refers to the map by its id "map", not by its object name "LevelMap",
        // so both ids have to change together.
        if (withViews)
            objects += R"(, {"name": "Views", "components": [{"type": "ViewManager", "fields":
                {"_levelSelectionView": {"ref": "map", "component": "LevelSelectionView"}}}]},
                {"id": "map", "name": "LevelMap", "active": false, "components": [{"type": "LevelSelectionView"}]})";
        if (withGame)
            objects += R"(, {"name": "Game", "active": false, "components": [{"type": "GameManager"}]})";
        WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [)" + objects + "]}");
    }

    // Loads the main scene afresh: a restart of the game as far as the level manager can tell.
    LevelManager* Start() {
        // A fresh load replaces the previous scene, so a manager pointer from an earlier Start
        // must not be used afterwards; callers take the returned one.
        engine->scenes().LoadScene("Main");
        Generic::SaveSystem::Init();
        LevelManager* manager = LevelManager::Instance();
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    fs::path SaveFile() const { return dataDir / "Saves" / "Dentwork_LevelsData.dat"; }
    // Creates the folder again because tests remove it whole between cases. Binary mode keeps the
    // bytes exactly as given.
    void WriteSaveFile(const std::string& text) {
        fs::create_directories(dataDir / "Saves");
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before a following Start can read the file.
        std::ofstream(SaveFile(), std::ios::binary) << text;
    }
    // Returns the raw bytes for exact comparison. A file that does not exist gives an empty
    // string, not a failure.
    std::string ReadSaveFile() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Collects the locks in index order through the public accessor, so one vector comparison
    // checks the number of levels, their order and their states.
    static std::vector<bool> Locks(LevelManager* manager) {
        std::vector<bool> locks;
        for (int i = 0; i < manager->GetMaxLevelCount(); ++i)
            locks.push_back(manager->GetLevelProperty(i)->IsLocked);
        return locks;
    }
};

// The usual fresh catalogue: only the first level is open.
const std::vector<LevelSpec> kFiveLevels = {{false}, {true}, {true}, {true}, {true}};

TEST_F(LevelManagerTest, StartUpTakesTheCatalogueOrTheStoredProgress) {
    struct Case {
        std::string name;
        std::vector<LevelSpec> catalogue;
        const char* file;  // null: first start
        std::vector<bool> locks;
        int selected;
    };
    // In the shorter-file case, levels 0 and 1 take their locks from the file and levels 2 to 4
    // keep the catalogue's. The stored selection 7 does not exist among five levels, so the
    // selection becomes 0. The last case shows that the file wins where both sides have a value.
    const Case cases[] = {
        {"first start", kFiveLevels, nullptr, {false, true, true, true, true}, 0},
        {"first start, catalogue opens two", {{false}, {false}, {true}}, nullptr, {false, false, true}, 0},
        {"stored states in order",
         kFiveLevels,
         R"({"lastSelectedIndex":3,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true},)"
         R"({"IsLocked":false},{"IsLocked":true}]})",
         {false, false, true, false, true},
         3},
        {"a file from an older, shorter catalogue with a selection past its end",
         kFiveLevels,
         R"({"lastSelectedIndex":7,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false}]})",
         {false, false, true, true, true},
         0},
        {"a stored lock overrides an open catalogue level",
         {{false}, {false}},
         R"({"lastSelectedIndex":0,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":true}]})",
         {false, true},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a file written for one case would still be there for the next, and a first
        // start could not be tested after it.
        fs::remove_all(dataDir / "Saves");
        if (c.file)
            WriteSaveFile(c.file);
        WriteScene(c.catalogue);
        LevelManager* manager = Start();
        EXPECT_EQ(manager->GetMaxLevelCount(), static_cast<int>(c.catalogue.size()));
        EXPECT_EQ(Locks(manager), c.locks);
        EXPECT_EQ(manager->GetSelectedLevelIndex(), c.selected);
        EXPECT_EQ(manager->GetLastSelectedLevelIndex(), c.selected);
        EXPECT_TRUE(manager->IsLastSelectedLevel());
        EXPECT_EQ(manager->GetSelectedLevelPatchComponent(), nullptr);  // nothing loaded for play yet
        EXPECT_EQ(fs::exists(SaveFile()), c.file != nullptr);           // reading never writes
    }
}

// The three-level catalogue of the file format's documentation: the first two open, the second
// started last.
TEST_F(LevelManagerTest, StartingALevelWritesTheDocumentedFileAndARestartRestoresIt) {
    WriteScene({{false}, {false}, {true}});
    LevelManager* manager = Start();
    // The selection is moved first, since SetLastSelectedLevel takes no index and records whatever
    // is selected at that moment.
    manager->SetSelectedLevelIndex(1);
    manager->SetLastSelectedLevel();
    // Compares the complete text, so field order, number format and the absence of spaces are part
    // of the format being held fixed.
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"lastSelectedIndex":1,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":true}]})");

    // The catalogue in the scene file is unchanged, so an index of 1 after this can only come from
    // the save file.
    manager = Start();
    EXPECT_EQ(manager->GetSelectedLevelIndex(), 1);
    EXPECT_EQ(manager->GetLastSelectedLevelIndex(), 1);
    EXPECT_EQ(Locks(manager), (std::vector<bool>{false, false, true}));
}

TEST_F(LevelManagerTest, CompletingALevelUnlocksAndSelectsTheNextOneOnlyWhenLocked) {
    struct Case {
        std::string name;
        int completed;
        bool nextLocked;
        std::vector<bool> locks;  // after the unlock
        int selected;             // in memory after the unlock
        const char* file;         // the file after the unlock; null: left as it was
        bool mapUpdated;
        bool alreadyOpenNotice;
    };
    // Finishing level 2 with level 3 locked opens it, selects it and saves. With level 3 already
    // open, the selection still moves to 3 in memory, but the file stays as it was and a notice is
    // logged. Level 4 has no successor, so neither selection, file nor map changes and no notice
    // appears.
    const Case cases[] = {
        {"level 3 locked",
         2,
         true,
         {false, false, false, false, true},
         3,
         R"({"lastSelectedIndex":3,"levelMetaDatas":[{"IsLocked":false},{"IsLocked":false},{"IsLocked":false},)"
         R"({"IsLocked":false},{"IsLocked":true}]})",
         true,
         false},
        {"level 3 already open", 2, false, {false, false, false, false, true}, 3, nullptr, false, true},
        {"last level", 4, false, {false, false, false, false, false}, 4, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir / "Saves");
        // Only index 3 varies, because it is the level after the completed one in the first two
        // cases. The last-level case swaps in a fully open catalogue below.
        std::vector<LevelSpec> catalogue = {{false}, {false}, {false}, {c.nextLocked}, {true}};
        if (c.completed == 4)
            catalogue = {{false}, {false}, {false}, {false}, {false}};
        WriteScene(catalogue, true);
        LevelManager* manager = Start();
        // Records the completed level as the last one started. This also creates the save file,
        // whose text is kept as the baseline for the cases where the unlock must not write.
        manager->SetSelectedLevelIndex(c.completed);
        manager->SetLastSelectedLevel();
        const std::string stored = ReadSaveFile();
        View::LevelSelectionView* map = View::ViewManager::Instance()->levelSelectionView();
        ASSERT_NE(map, nullptr);
        // The log runs on through all cases, so the notice is judged by how much its count grows,
        // not by the total.
        const int noticesBefore = log->Count(dw::LogLevel::Info, "#Tegrin Level is already Unlocked!!");
        ExpectError("ViewManager::InternalInit");

        manager->SetNextLevelUnlock();

        EXPECT_EQ(Locks(manager), c.locks);
        EXPECT_EQ(manager->GetSelectedLevelIndex(), c.selected);
        EXPECT_EQ(manager->GetLastSelectedLevelIndex(), c.selected);
        // A null file in the case means the text must equal the baseline read before the unlock.
        EXPECT_EQ(ReadSaveFile(), c.file ? std::string(c.file) : stored);
        // The map records the newly unlocked level only when one was unlocked.
        EXPECT_EQ(map->LastMaxUnlockedLevelIndex(), c.mapUpdated ? c.selected : 0);
        EXPECT_EQ(log->Count(dw::LogLevel::Info, "#Tegrin Level is already Unlocked!!") - noticesBefore,
                  c.alreadyOpenNotice ? 1 : 0);

        // The next start-up: the selection comes from the file, which an open next level left alone.
        manager = Start();
        // In the already-open case the restart returns to level 2, although memory held 3 before
        // it, because that move was not saved.
        EXPECT_EQ(manager->GetSelectedLevelIndex(), c.file ? c.selected : c.completed);
        // For the locked case this proves the unlock was stored: the catalogue still lists level 3
        // as locked, so its open state has to come from the file.
        EXPECT_EQ(Locks(manager), c.locks);
    }
}

TEST_F(LevelManagerTest, SelectedAccessorsFollowTheMapWhilePlayFollowsTheLastLoadedLevel) {
    // Gives levels 1 and 2 different trail modes, so a wrong index shows up in the mode checks.
    // The game manager is included because LoadLevel has it place the segment.
    WriteScene({{false}, {false, "Challenge"}, {true, "Bonus"}, {true}}, false, true);
    LevelManager* manager = Start();
    // The segments have no start point, so the game manager places no vehicle and says so.
    ExpectError("no vehicle is placed");
    Dentwork::Manager::GameManager* game = Dentwork::Manager::GameManager::Instance();
    ASSERT_NE(game, nullptr);

    // Moves two things at once: the selected index and the level in play. The steps below pull
    // them apart.
    manager->LoadLevel(1);
    EXPECT_EQ(game->GetLevelPatchName(), "Level 1");  // the game manager placed level 1
    EXPECT_EQ(manager->GetSelectedLevelIndex(), 1);
    EXPECT_EQ(manager->GetSelectedLevelPatchObj()->name(), "Seg1");
    EXPECT_TRUE(manager->IsSelectedTrailModeChallengeLevel());

    // A tap on the map moves the selection; the level in play stays until the next LoadLevel.
    manager->SetSelectedLevelIndex(2);
    // Compares addresses, so the accessor must return the catalogue's own entry and not an equal
    // copy.
    EXPECT_EQ(manager->GetSelectedLevel(), manager->GetLevel(2));
    EXPECT_EQ(manager->GetSelectedLevelPatchObj()->name(), "Seg1");
    EXPECT_EQ(manager->GetSelectedLevelPatchComponent(), manager->GetLevel(1)->levelPatchComponent.Get());
    EXPECT_EQ(manager->GetSelectedTrailMode(), TrailsMode::Bonus);
    EXPECT_TRUE(manager->IsSelectedTrailModeBonusLevel());
    EXPECT_FALSE(manager->IsSelectedTrailModeChallengeLevel());
    // Passing 0 while level 2 is selected makes the ignored argument visible; had it been used,
    // the name would be "Level 0".
    EXPECT_EQ(manager->GetSelectedLevelProperty(0)->name, "Level 2");  // its argument is not used
    EXPECT_EQ(manager->GetSelectedTrailModeObjectiveMessages(),
              (std::vector<std::string>{"Crush 2", "Finish"}));
    // The accessor must hand out the stored list itself, so changes made through the pointer reach
    // the level.
    EXPECT_EQ(manager->GetSelectedTrailModeObjectives(), &manager->GetTrailModeLevel(2)->trailObjectives);
    EXPECT_TRUE(manager->GetSelectedTrailModeObjectives()->at(1).isDone);
    EXPECT_FALSE(manager->IsLastSelectedLevel());  // LoadLevel does not record the last level

    // Changes the level in play without touching the map's selection: the index is still 2 in the
    // check after the refused calls.
    manager->SetSelectedLevel(3);
    EXPECT_EQ(manager->GetSelectedLevelPatchObj()->name(), "Seg3");
    EXPECT_FLOAT_EQ(manager->GetLevel(3)->GetRequiredDamagePercentage(), 40.0f);
    EXPECT_TRUE(manager->IsTrailModeChallengeLevel(1));
    EXPECT_FALSE(manager->IsTrailModeBonusLevel(1));

    // Numbers outside the catalogue are refused before anything changes.
    EXPECT_THROW(manager->GetLevel(4), std::out_of_range);
    // A negative index needs its own check, as it has to be refused like one past the end and not
    // wrap round to a large unsigned number.
    EXPECT_THROW(manager->GetLevel(-1), std::out_of_range);
    EXPECT_THROW(manager->LoadLevel(4), std::out_of_range);
    EXPECT_EQ(manager->GetSelectedLevelIndex(), 2);
    // One report means one placement attempt, the one from LoadLevel(1). The refused LoadLevel(4)
    // threw before reaching the game manager.
    EXPECT_EQ(ErrorCount("no vehicle is placed"), 1);
}

TEST_F(LevelManagerTest, ModeNamesAreTrailsUnlessArenaOrDerby) {
    WriteScene({{false}});
    LevelManager* manager = Start();
    // The mode starts as None even though the level in the scene says "Trails": it is set through
    // SetSelectedLevelMode, not taken from the catalogue at start-up.
    EXPECT_EQ(manager->GetSelectedLevelMode(), LevelMode::None);
    // Includes a number outside the named modes, to hold the fallback: anything but Arena and
    // Derby reads as TRAILS.
    const std::pair<LevelMode, const char*> cases[] = {
        {LevelMode::None, "TRAILS"}, {LevelMode::Trails, "TRAILS"},         {LevelMode::Arena, "ARENA"},
        {LevelMode::Derby, "DERBY"}, {static_cast<LevelMode>(9), "TRAILS"},
    };
    for (const auto& [mode, name] : cases) {
        manager->SetSelectedLevelMode(mode);
        EXPECT_EQ(manager->GetSelectedLevelModeName(), name);
    }
}

TEST_F(LevelManagerTest, RequiredDamagePartsAreTheFlooredSinglePrecisionShare) {
    struct Case {
        float percentage;
        int parts;
        int expected;
    };
    // The share is cut down, never rounded: 50 percent of 17 is 8.5 and gives 8, and 33 percent of
    // 3 is 0.99 and gives 0. Shares above 100 are not capped, so 150 percent of 10 gives 15. The
    // 57 row guards the same precision edge as the 29 row.
    const Case cases[] = {
        {50, 17, 8},
        {100, 18, 18},
        {0, 17, 0},
        {33, 3, 0},
        {29, 100, 29},  // 0.29f * 100 rounds to 29 in single precision; a double product
                        // gives 28.99…
        {57, 100, 57},
        {150, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percentage) + "% of " + std::to_string(c.parts));
        // Called on the class, so this arithmetic is tested without a scene or a manager.
        EXPECT_EQ(LevelManager::RequiredDamageParts(c.percentage, c.parts), c.expected);
    }
}

// The parts to crush come from the level's damage share and the selected vehicle's configuration;
// without a selected vehicle (an empty vehicle catalogue) the level keeps its value and says why.
TEST_F(LevelManagerTest, RequiredDamagePartsFollowTheSelectedVehicle) {
    // The two configurations differ by one part, 17 against 18. The first letter of the name picks
    // the number, so renaming "Small" would change its value.
    for (const char* name : {"Small", "Full"})
        WriteContent(
            std::string("VehicleConfigurations/") + name + ".json",
            std::string(
                R"({"kind": "data", "type": "VehicleConfiguration", "fields": {"maxDamageableParts": )") +
                (name[0] == 'S' ? "17" : "18") + "}}");
    WriteContent("Templates/Half.json", R"({"kind": "template", "objects": [{"name": "Half", "components": [
        {"type": "LevelPatchComponent", "fields": {"damagePercentage": 50}}]}]})");
    WriteContent("Templates/Whole.json", R"({"kind": "template", "objects": [{"name": "Whole", "components": [
        {"type": "LevelPatchComponent", "fields": {"damagePercentage": 100}}]}]})");
    WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [
        {"name": "Levels", "components": [{"type": "LevelManager", "fields": {"levels": [
            {"levelPatchComponent": {"asset": "Templates/Half", "component": "LevelPatchComponent"}},
            {"levelPatchComponent": {"asset": "Templates/Whole", "component": "LevelPatchComponent"}}]}}]},
        {"name": "Vehicles", "active": false, "components": [{"type": "VehicleManager", "fields": {"vehicles": [
            {"vehicleProperty": {"name": "S", "configuration": {"asset": "VehicleConfigurations/Small"}, "IsBought": true}},
            {"vehicleProperty": {"name": "F", "configuration": {"asset": "VehicleConfigurations/Full"}}}]}}]}]})");
    ExpectError("has no showroom model");  // these vehicles exist for their configurations only
    LevelManager* manager = Start();
    // Nothing has selected a vehicle explicitly, so the first one counts: half of its 17 parts is
    // 8.5, cut to 8.
    manager->SetLevelMaxRequiredDamageParts(0);
    EXPECT_EQ(manager->GetTrailModeLevel(0)->maxCrashParts, 8);
    // The vehicle is switched before the second calculation because the parts are worked out at
    // the call. Level 1 asks for all of them, so 18 shows that the new vehicle was used.
    Vehicles::Manager::VehicleManager::Instance()->SetSelectedVehicle(1);
    manager->SetLevelMaxRequiredDamageParts(1);
    EXPECT_EQ(manager->GetTrailModeLevel(1)->maxCrashParts, 18);
}

TEST_F(LevelManagerTest, RequiredDamagePartsWithoutASelectedVehicleLeaveTheLevelAsItWas) {
    WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [
        {"name": "Levels", "components": [{"type": "LevelManager", "fields": {"levels": [
            {"levelProperty": {"name": "A", "trailModeLevel": {"maxCrashParts": 4}}}]}}]},
        {"name": "Vehicles", "active": false, "components": [{"type": "VehicleManager"}]}]})");
    // The vehicle manager exists here but has no vehicles. The level starts with 4 parts, so an
    // accidental reset to 0 would be noticed.
    LevelManager* manager = Start();
    ExpectError("#Tegrin No selected vehicle configuration; level 0 keeps its parts to crush");
    manager->SetLevelMaxRequiredDamageParts(0);
    EXPECT_EQ(ErrorCount("#Tegrin No selected vehicle configuration"), 1);
    EXPECT_EQ(manager->GetTrailModeLevel(0)->maxCrashParts, 4);
}

TEST_F(LevelManagerTest, EditorValidationRenumbersOnlyWhenTurnedOn) {
    for (bool turnedOn : {true, false}) {
        SCOPED_TRACE(turnedOn);
        // The field text ends in a comma because WriteScene puts it directly before "levels".
        WriteScene({{false}, {true}, {true}}, false, false,
                   std::string(R"("isEditorValidate": )") + (turnedOn ? "true" : "false") + ", ");
        LevelManager* manager = Start();
        // 7 is no valid position among three levels, so a level that was renumbered cannot be
        // mistaken for one that was left alone.
        for (int i = 0; i < 3; ++i)
            manager->GetLevelProperty(i)->levelIndex = 7;
        manager->OnValidate();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(manager->GetLevelProperty(i)->levelIndex, turnedOn ? i : 7);
    }
}

TEST_F(LevelManagerTest, RuleValuesComeFromContent) {
    WriteScene({{false}}, false, false, R"("maxChallengeLevelFreeFall": 3, "maxLevelReward": 350, )");
    LevelManager* manager = Start();
    EXPECT_EQ(manager->MaxChallengeLevelFreeFall(), 3);
    EXPECT_EQ(manager->GetMaxLevelReward(), 350);
}

// A finished run pays the loaded level's own bonus; a level without one (0, or a figure below it)
// pays the manager's maxLevelReward, as does a run before any level was loaded.
TEST_F(LevelManagerTest, TheLoadedLevelsBonusOrElseTheManagersReward) {
    // Level 0 has no bonus, level 1 has 400 and level 2 has -5. With a manager reward of 350 the
    // payouts are therefore 350, 400 and 350.
    WriteScene({{false, "TrailTrack", 0}, {true, "TrailTrack", 400}, {true, "TrailTrack", -5}}, false, false,
               R"("maxLevelReward": 350, )");
    LevelManager* manager = Start();
    EXPECT_EQ(manager->GetSelectedLevelBonus(), 350);
    const int expected[] = {350, 400, 350};
    for (int i = 0; i < 3; ++i) {
        // SetSelectedLevel is used because the bonus belongs to the level in play; moving only the
        // map's selection would not load one.
        manager->SetSelectedLevel(i);
        EXPECT_EQ(manager->GetSelectedLevelBonus(), expected[i]) << "level " << i;
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Manager
