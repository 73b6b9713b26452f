#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdsModule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/generic/SaveSystem.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/GameManager.h"
#include "game/view/ViewManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"
#include "tests/support/MainMenuScene.h"

namespace Velmora::Dentwork::View::test {

/// The main scene's services (audio, settings, player data, levels, ads on the house provider,
/// analytics) with the shipped complete, fail, pause and mode selection templates under a canvas,
/// all reached through the view registry. The top bar, gameplay view, level map and showroom are
/// their bare components on inactive objects (the top bar with a cash box), and the game manager
/// sits inactive beside them: the panels' calls reach the real screens, whose objects the tests
/// watch being shown and hidden.
class PanelsFixture : public Manager::test::MainMenuServicesFixture {
protected:
    void SetUp() override {
        MainMenuServicesFixture::SetUp();
        // The bare screens here say that they lack their parts, and a started run has no vehicle.
        for (const char* bare : kBareScreenErrors)
            ExpectError(bare);
        house = dw::AdsModule::Current()->houseProvider();
        ASSERT_NE(house, nullptr);
        house->settings.latencySeconds = 0.1f;
        house->settings.countdownSeconds = 3.0f;
    }

    /// Copies the shipped content, adds the test scene and opens it, runs its first frame and waits
    /// until a rewarded advertisement is loaded and analytics is ready. `completeFields` (a JSON
    /// object) overrides fields of the complete panel.
    void OpenPanels(const std::string& completeFields = "{}") {
        dw::test::MainMenuScene::CopyShippedContent(dataDir / "content");
        nlohmann::json scene = dw::test::MainMenuScene::Scene(
            nlohmann::json::array({dw::test::MainMenuScene::ServicesWithoutGameManager()}));
        nlohmann::json canvas = dw::test::MainMenuScene::Canvas(nlohmann::json::parse(R"([
            {"template": "Templates/Views/ModeSelectionView", "id": "mode", "active": false},
            {"template": "Templates/Views/CompletePanelView", "id": "complete"},
            {"template": "Templates/Views/FailPanelView", "id": "fail"},
            {"template": "Templates/Views/PausePanelView", "id": "pause"}])"));
        canvas["children"][1]["overrides"] =
            nlohmann::json::array({{{"path", ""},
                                    {"component", "CompletePanelView"},
                                    {"fields", nlohmann::json::parse(completeFields)}}});
        scene["objects"].push_back(canvas);
        scene["objects"].push_back(nlohmann::json::parse(R"({
            "name": "Views",
            "components": [{"type": "ViewManager", "fields": {
                "_modeSelectionView": {"ref": "mode", "component": "ModeSelectionView"},
                "_completePanelView": {"ref": "complete", "component": "CompletePanelView"},
                "_failPanelView": {"ref": "fail", "component": "FailPanelView"},
                "_pausePanelView": {"ref": "pause", "component": "PausePanelView"},
                "_vehicleSelectionView": {"ref": "showroom", "component": "VehicleSelectionView"},
                "_hudView": {"ref": "hud", "component": "HudView"},
                "_gamePlayView": {"ref": "gameplay", "component": "GamePlayView"},
                "_levelSelectionView": {"ref": "map", "component": "LevelSelectionView"}}}],
            "children": [
                {"id": "showroom", "name": "Showroom", "active": false, "components": [{"type": "VehicleSelectionView"}]},
                {"id": "hud", "name": "Hud", "active": false, "rectTransform": {},
                 "components": [{"type": "HudView", "fields": {"HudCashContainer": {"ref": "cashBox", "component": "Image"}}}],
                 "children": [{"id": "cashBox", "name": "CashBox", "rectTransform": {}, "components": [{"type": "Image"}]}]},
                {"id": "gameplay", "name": "GamePlay", "active": false, "components": [{"type": "GamePlayView"}]},
                {"id": "map", "name": "LevelMap", "active": false, "components": [{"type": "LevelSelectionView"}]},
                {"name": "Game", "active": false, "components": [{"type": "GameManager"}]}]})"));
        WriteContent("Scenes/Panels.json", scene.dump(2));
        engine->scenes().SetBuildList({"Panels"});
        ASSERT_TRUE(engine->scenes().LoadScene("Panels"));
        RunFrames(1);
        dw::AnalyticsModule::Current()->WaitForPendingChecks();
        RunSeconds(4.0);  // the ad manager loads its advertisements 3 s after start-up
        ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
        ASSERT_TRUE(Manager::Analytics_Mediator::Instance()->IsAnalyticsReadyToUse());
    }

    static ViewManager* Views() { return ViewManager::Instance(); }
    static Manager::AdManager* Ads() { return Manager::AdManager::Instance(); }
    static Manager::GameManager* Game() { return Manager::GameManager::Instance(); }
    static dw::GameObject* At(const std::string& path) { return dw::GameObject::Find(path); }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<dw::Text>()->text(); }
    static dw::Button* ButtonAt(const std::string& path) { return At(path)->GetComponent<dw::Button>(); }
    static float ScaleOf(const std::string& path) { return At(path)->transform()->localScale().x; }

    /// Watches the rewarded advertisement that is showing for `seconds` (the countdown is 3 s) and
    /// closes it.
    void WatchRewarded(double seconds) {
        RunFrames(2);
        ASSERT_TRUE(house->IsShowing());
        RunSeconds(seconds);
        ASSERT_TRUE(house->Close());
        RunFrames(2);
    }

    /// How many times `clip` has been started so far.
    static int Started(const std::string& clip) {
        int n = 0;
        for (const auto& played : Recorder().history())
            n += played.clip == clip ? 1 : 0;
        return n;
    }
    /// Whether the object at `path` is itself active (the views of the scene: "Views/Hud",
    /// "Views/GamePlay", "Views/LevelMap", "Views/Showroom").
    static bool Shown(const std::string& path) { return At(path)->activeSelf(); }
    /// Sets the top bar, gameplay view, level map and showroom active or not, in that order.
    static void ShowViews(bool hud, bool gamePlay, bool map, bool showroom) {
        At("Views/Hud")->SetActive(hud);
        At("Views/GamePlay")->SetActive(gamePlay);
        At("Views/LevelMap")->SetActive(map);
        At("Views/Showroom")->SetActive(showroom);
    }
    /// The cash in the stored player data file, or -1 without one.
    static int StoredCash() {
        std::ifstream in(Generic::SaveSystem::SAVE_FOLDER() + "Dentwork_GameData.dat", std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        const size_t at = file.find("\"playerCash\":");
        return at == std::string::npos ? -1 : std::atoi(file.c_str() + at + 13);
    }
    /// Number of info lines so far that contain `text`.
    int InfoLines(const std::string& text) const { return log->Count(dw::LogLevel::Info, text); }
    /// How many analytics events named `name` have been sent so far.
    static int Reported(const std::string& name) {
        const std::vector<std::string> events = SentEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    /// The names of the analytics events sent so far, in order.
    static std::vector<std::string> SentEvents() {
        std::vector<std::string> names;
        std::ifstream in(dw::AnalyticsModule::Current()->EventFilePath());
        std::string line;
        while (std::getline(in, line))
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    dw::HouseAdProvider* house = nullptr;

private:
    static constexpr const char* kBareScreenErrors[] = {
        "#Tegrin LevelSelectionView needs a group panel and an entry template; the level map stays empty",
        "#Tegrin the vehicle list needs the vehicle manager, the list control and the card template",
        "#Tegrin No drivable vehicle for the run; no vehicle is placed"};
};

}  // namespace Velmora::Dentwork::View::test
