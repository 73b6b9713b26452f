#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/view/ViewManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"
#include "tests/support/MainMenuScene.h"

namespace Velmora::Dentwork::View::test {

/// The main scene's services (audio, settings, player data, levels) with the shipped mode
/// selection, alert popup and settings panel templates under a canvas, all reached through the
/// view registry. The showroom, top bar and level map are their bare components on inactive
/// objects, and the game manager and analytics sit inactive beside them, so the views' calls reach
/// them without their own set-up.
class MenuViewsFixture : public Manager::test::MainMenuServicesFixture {
protected:
    void SetUp() override {
        MainMenuServicesFixture::SetUp();
        // The level map here is its bare component, without the map's content.
        ExpectError("#Tegrin LevelSelectionView needs a group panel and an entry template");
    }

    /// Copies the shipped content, adds the test scene and opens it; no frame has run yet.
    void OpenMenus() {
        dw::test::MainMenuScene::CopyShippedContent(dataDir / "content");
        nlohmann::json scene = dw::test::MainMenuScene::Scene(
            nlohmann::json::array({dw::test::MainMenuScene::ServicesWithoutGameManager()}));
        scene["objects"].push_back(dw::test::MainMenuScene::Canvas(nlohmann::json::parse(R"([
            {"template": "Templates/Views/ModeSelectionView", "id": "mode"},
            {"template": "Templates/Views/SettingPanelView", "id": "settings"},
            {"template": "Templates/Views/AlertsPopPanelView", "id": "alert"}])")));
        scene["objects"].push_back(nlohmann::json::parse(R"({
            "name": "Views",
            "components": [{"type": "ViewManager", "fields": {
                "_modeSelectionView": {"ref": "mode", "component": "ModeSelectionView"},
                "_settingPanelView": {"ref": "settings", "component": "SettingPanelView"},
                "_alertsPopPanelView": {"ref": "alert", "component": "AlertsPopPanelView"},
                "_vehicleSelectionView": {"ref": "showroom", "component": "VehicleSelectionView"},
                "_hudView": {"ref": "hud", "component": "HudView"},
                "_levelSelectionView": {"ref": "map", "component": "LevelSelectionView"}}}],
            "children": [
                {"id": "showroom", "name": "Showroom", "active": false, "components": [{"type": "VehicleSelectionView"}]},
                {"id": "hud", "name": "Hud", "active": false, "components": [{"type": "HudView", "fields": {
                    "BackButtonText": {"ref": "backLabel", "component": "Text"}}}],
                 "children": [{"id": "backLabel", "name": "BackLabel", "rectTransform": {}, "components": [{"type": "Text"}]}]},
                {"id": "map", "name": "LevelMap", "active": false, "components": [{"type": "LevelSelectionView"}]},
                {"name": "Game", "active": false, "components": [{"type": "GameManager"}]},
                {"name": "Analytics", "active": false, "components": [{"type": "Analytics_Mediator"}]}]})"));
        WriteContent("Scenes/MenuViews.json", scene.dump(2));
        engine->scenes().SetBuildList({"MenuViews"});
        ASSERT_TRUE(engine->scenes().LoadScene("MenuViews"));
        // The mediator drops events until its dependency check has passed: pass it now.
        Manager::Analytics_Mediator::Instance()->InitializeAnalytics();
        dw::AnalyticsModule::Current()->WaitForPendingChecks();
        ASSERT_TRUE(Manager::Analytics_Mediator::Instance()->IsAnalyticsReadyToUse());
    }

    /// How many `eventName` events the analytics file holds so far.
    static int Reported(const std::string& eventName) {
        std::ifstream in(dw::AnalyticsModule::Current()->EventFilePath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += nlohmann::json::parse(line).at("name").get<std::string>() == eventName ? 1 : 0;
        return n;
    }

    /// The top bar's back button label.
    static std::string BackLabel() {
        return dw::GameObject::Find("Views/Hud/BackLabel")->GetComponent<dw::Text>()->text();
    }

    static ViewManager* Views() { return ViewManager::Instance(); }

    /// How many times `clip` has been started so far.
    static int Started(const std::string& clip) {
        int n = 0;
        for (const auto& played : Recorder().history())
            n += played.clip == clip ? 1 : 0;
        return n;
    }
};

}  // namespace Velmora::Dentwork::View::test
