#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdsModule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Manager::test {

/// A scene whose "MainMenuRoot" holds the shipped AdManager and Analytics_Mediator templates, on
/// the house advertisement provider at short, known settings and the real analytics event file.
class ServiceManagersFixture : public dw::test::EngineFixture {
protected:
    // The ids the shipped template sets.
    static constexpr const char* kAppId = "dentwork-house/app-android";
    static constexpr const char* kInterstitialId = "dentwork-house/interstitial-android";
    static constexpr const char* kRewardedId = "dentwork-house/rewarded-android";
    static constexpr const char* kTestDeviceId = "3f2a9c1e-5b7d-4e08-a6c4-d19b0e7f2a53";

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
        for (const char* name : {"AdManager", "Analytics_Mediator"}) {
            const std::string path = std::string("Templates/Managers/") + name + ".json";
            std::ifstream in(std::filesystem::path(DW_SOURCE_DIR) / "content" / path, std::ios::binary);
            ASSERT_TRUE(in) << path;
            WriteContent(path, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        house = dw::AdsModule::Current()->houseProvider();
        ASSERT_NE(house, nullptr);
        house->settings.latencySeconds = 0.5f;
        house->settings.countdownSeconds = 3.0f;
    }

    /// Loads the scene; `adFields` (a JSON object) overrides fields of the AdManager copy. No frame
    /// has run yet.
    void OpenScene(const std::string& adFields = "{}") {
        // A new scene name each time: loaded content is cached by path.
        const std::string scene = "ServicesTest" + std::to_string(++scenesOpened);
        WriteContent("Scenes/" + scene + ".json", R"({"format": 1, "kind": "scene", "objects": [
            {"name": "MainMenuRoot", "children": [
              {"template": "Templates/Managers/AdManager",
               "overrides": [{"path": "", "component": "AdManager", "fields": )" +
                                                      adFields + R"(}]},
              {"template": "Templates/Managers/Analytics_Mediator"}]}]})");
        engine->scenes().SetBuildList({"00_Splash", scene});
        ASSERT_TRUE(engine->scenes().LoadScene(scene));
        ASSERT_NE(Ads(), nullptr);
        ASSERT_NE(Analytics(), nullptr);
    }

    static AdManager* Ads() { return AdManager::Instance(); }
    static Analytics_Mediator* Analytics() { return Analytics_Mediator::Instance(); }
    static dw::AnalyticsModule& AnalyticsClient() { return *dw::AnalyticsModule::Current(); }

    /// The names of the events in the analytics file, in order.
    static std::vector<std::string> SentEvents() {
        std::vector<std::string> names;
        std::ifstream in(AnalyticsClient().EventFilePath());
        std::string line;
        while (std::getline(in, line))
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    dw::HouseAdProvider* house = nullptr;
    int scenesOpened = 0;
};

}  // namespace Velmora::Dentwork::Manager::test
