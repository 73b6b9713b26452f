/*
 * Loads a small scene written as JSON and walks the level manager, the game manager and the top
 * bar through one session, checking after each call which views are active. SetUp only writes the
 * content and prepares the engine; the test loads the scene itself. All steps share that scene and
 * start from the state the previous one left, so the table is one sequence and its order matters.
 * At the end the level lock, the selected level and the event file confirm what the whole walk
 * did.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/generic/SaveSystem.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/view/CompletePanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/PausePanelView.h"
#include "game/view/SettingPanelView.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

using Manager::GameManager;

/// A main scene with every view the game manager and the top bar call, each a bare component on an
/// object hidden at start. Beside them: a level manager with two levels, the player data manager
/// and the analytics mediator with the real event file.
class GameFlowCallsTest : public dw::test::EngineFixture {
protected:
    // The base set-up runs first because the engine used further down comes from it. The two
    // errors follow from content this scene does without, so they are announced before the scene
    // can log them.
    void SetUp() override {
        EngineFixture::SetUp();
        ExpectError("no vehicle is placed");       // the scene has no vehicle catalogue
        ExpectError("the level map stays empty");  // a bare map without its entry template
        WriteContent("GameDataAssets/GameDefaultData.json",
                     R"({"kind": "data", "type": "GameDefaultData", "fields": {"defaultPlayerCash": 500}})");
        // Both levels use this one segment. Its start point refers by id to the child object
        // declared in the same template.
        WriteContent("Templates/Seg.json", R"({"kind": "template", "objects": [{"name": "Seg",
            "components": [{"type": "LevelPatchComponent", "fields": {"startPoint": {"ref": "start"}}}],
            "children": [{"id": "start", "name": "Start"}]}]})");
        // Two JSON fragments grow side by side: `views` collects the hidden child objects and
        // `fields` the registry's references to them. Each piece begins with a comma because the
        // top bar is written first in both places.
        std::string views, fields;
        const std::vector<std::pair<std::string, std::string>> kinds = {
            {"_vehicleSelectionView", "VehicleSelectionView"},
            {"_modeSelectionView", "ModeSelectionView"},
            {"_levelSelectionView", "LevelSelectionView"},
            {"_settingPanelView", "SettingPanelView"},
            {"_gamePlayView", "GamePlayView"},
            {"_pausePanelView", "PausePanelView"},
            {"_completePanelView", "CompletePanelView"}};
        // The type name doubles as object id, object name and component type, which is what makes
        // the references match. For example, _pausePanelView gets {"ref": "PausePanelView",
        // "component": "PausePanelView"}.
        for (const auto& [field, type] : kinds) {
            views += R"(, {"id": ")" + type + R"(", "name": ")" + type + R"(", "active": false,
                "components": [{"type": ")" +
                     type + R"("}]})";
            fields += R"(, ")" + field + R"(": {"ref": ")" + type + R"(", "component": ")" + type + R"("})";
        }
        // Left open right after "IsLocked": so that the scene text can finish it with false for
        // level 0 and true for level 1.
        const std::string level = R"({"levelPatchComponent": {"asset": "Templates/Seg", "component":
            "LevelPatchComponent"}, "levelProperty": {"name": "L", "IsLocked": )";
        // The label sits under the bar, which gives it the path Views/Bar/Label that the test
        // looks up. The two fragments are spliced in after the bar's own reference and after the
        // bar's own object.
        WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [
            {"name": "Levels", "components": [{"type": "LevelManager", "fields": {"levels": [)" +
                                             level + "false}}, " + level + R"(true}}]}}]},
            {"name": "Data", "components": [{"type": "GameDataManager"}]},
            {"name": "Game", "components": [{"type": "GameManager"}]},
            {"name": "Analytics", "components": [{"type": "Analytics_Mediator"}]},
            {"name": "Views", "components": [{"type": "ViewManager", "fields": {"_hudView": {"ref": "bar",
                "component": "HudView"})" + fields +
                                             R"(}}], "children": [{"id": "bar", "name": "Bar",
                "components": [{"type": "HudView", "fields": {"BackButtonText": {"ref": "label", "component": "Text"}}}],
                "children": [{"id": "label", "name": "Label", "rectTransform": {}, "components": [{"type": "Text"}]}]})" +
                                             views + "]}]}");
        // Puts the scene on the build list and starts the save system before the test loads the
        // scene by name.
        engine->scenes().SetBuildList({"Main"});
        Generic::SaveSystem::Init();
    }

    /// The names of the analytics events sent, in order.
    static std::vector<std::string> SentEvents() {
        // Parses one JSON object per line and keeps the file order, which the final comparison
        // depends on. A missing file gives an empty list; a line that does not parse or has no
        // "name" throws and fails the test.
        std::vector<std::string> names;
        std::ifstream in(dw::AnalyticsModule::Current()->EventFilePath());
        std::string line;
        while (std::getline(in, line))
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }
};

// What each step of the game flow shows. The unlock of the next level reaches the level map's
// progress bar before the mode view opens the map; back on the modes returns to
// the showroom, and on the showroom it quits.
TEST_F(GameFlowCallsTest, EachStepCallsItsViewsInOrder) {
    ASSERT_TRUE(engine->scenes().LoadScene("Main"));
    EXPECT_FALSE(ViewManager::Instance()->gamePlayView()->gameObject()->activeSelf())
        << "the registry hides the gameplay view";
    RunFrames(1);
    dw::AnalyticsModule::Current()->WaitForPendingChecks();  // the mediator's first-frame check
    GameManager* game = GameManager::Instance();
    HudView* bar = ViewManager::Instance()->hudView();
    Levels::Manager::LevelManager* levels = Levels::Manager::LevelManager::Instance();

    ViewManager* views = ViewManager::Instance();
    VehicleSelectionView* showroom = views->vehicleSelectionView();
    ModeSelectionView* modes = views->modeSelectionView();
    dw::Text* backLabel = dw::GameObject::Find("Views/Bar/Label")->GetComponent<dw::Text>();

    // Each step has a call to make and the checks that follow it. The lambdas capture by
    // reference, so the pointers they use are declared above the table and stay alive until the
    // loop is over.
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<void()> after;
    } cases[] = {
        {"start a run", [&] { levels->LoadLevel(0); },
         [&] { EXPECT_TRUE(views->gamePlayView()->gameObject()->activeSelf()); }},
        {"restart", [&] { game->RestartLevel(); },
         [&] { EXPECT_TRUE(views->gamePlayView()->gameObject()->activeSelf()); }},
        {"restart button", [&] { bar->OnRestartClick(); },
         [&] { EXPECT_TRUE(views->gamePlayView()->gameObject()->activeSelf()); }},
        {"home", [&] { game->SetHomeScreen(); },
         [&] {
             EXPECT_TRUE(showroom->IsActive());
             EXPECT_FALSE(views->gamePlayView()->gameObject()->activeSelf());
         }},
        {"completed level",
         [&] {
             // The step before went home and ended the run, so a new one is started; this is the
             // fourth level start of the walk.
             levels->LoadLevel(0);
             // Activated by hand since no run is played to its end here; the call below has to
             // hide it again.
             views->completePanelView()->gameObject()->SetActive(true);  // the run's result
             game->SetTrailModeLevelScreen();
         },
         [&] {
             EXPECT_FALSE(views->completePanelView()->gameObject()->activeSelf());
             EXPECT_TRUE(bar->gameObject()->activeSelf()) << "the top bar over the map";
             EXPECT_FALSE(views->gamePlayView()->gameObject()->activeSelf());
             EXPECT_EQ(levels->GetSelectedLevelMode(), Levels::Core::LevelMode::Trails);
             EXPECT_TRUE(views->levelSelectionView()->IsActive()) << "the map is open";
             // If the map opened before the unlock, its highest unlocked index would still be 0.
             EXPECT_EQ(views->levelSelectionView()->LastMaxUnlockedLevelIndex(), 1) << "unlocked first";
         }},
        {"back button on the map",
         [&] {
             // Starting with the showroom hidden also gives the next step's check something to
             // prove: going back from the modes must bring it up again.
             showroom->SetViewActive(false);  // a run starts from the map, not the showroom
             bar->OnBackBtnClick();
         },
         [&] {
             EXPECT_FALSE(views->levelSelectionView()->IsActive());
             EXPECT_TRUE(modes->IsActive());
         }},
        {"back button on the modes", [&] { bar->OnBackBtnClick(); },
         [&] {
             EXPECT_FALSE(modes->IsActive());
             EXPECT_TRUE(showroom->IsActive());
         }},
        {"back button label on the showroom", [&] { bar->SetBackButtonText(); },
         [&] { EXPECT_EQ(backLabel->text(), "EXIT"); }},
        {"pause button over the menus", [&] { bar->OnPauseClick(); },
         [&] {
             // The gameplay view was hidden several steps ago, so the pause press must change
             // neither the panel nor the paused flag.
             EXPECT_FALSE(views->pausePanelView()->gameObject()->activeSelf()) << "no run to pause";
             EXPECT_FALSE(game->IsGamePaused());
         }},
        {"settings button", [&] { bar->OnSettingClick(); },
         [&] { EXPECT_TRUE(views->settingPanelView()->gameObject()->activeSelf()); }},
        {"back button on the showroom", [&] { bar->OnBackBtnClick(); },
         [&] { EXPECT_TRUE(engine->QuitRequested()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds before every step, so the step that quits has to be the last one in the table.
        EXPECT_FALSE(engine->QuitRequested());
        c.act();
        c.after();
    }
    EXPECT_FALSE(levels->GetLevelProperty(1)->IsLocked);
    // Runs were started on level 0 alone; the completed-level step moved the selection on to the
    // level it unlocked.
    EXPECT_EQ(levels->GetSelectedLevelIndex(), 1);
    // Every start of a run, restarts included, sent the level-start event of its level; the map
    // was opened through the trails mode.
    std::vector<std::string> events(4, "Level_Start_0");
    // The four starts are the first run, the two restarts and the run of the completed-level step.
    // Comparing whole lists also catches an extra event or a wrong order.
    events.push_back("Selected_Mode_TRAILS");
    EXPECT_EQ(SentEvents(), events);
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
