/*
 * Builds a complete menu scene on disk from shipped templates and generated JSON, so that the
 * showroom and the cash offer can be tested with their real managers. SetUp prepares the engine
 * and the save system; the test then calls LoadMenu, which writes the content and the vehicle
 * progress file and loads the scene. One catalogue feeds the configurations, the progress file and
 * the scene, which keeps their indexes in step. The accessors look objects up in the loaded scene,
 * so they are of use after LoadMenu, and the remaining helpers read results back from save files,
 * the event file and the audio history.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/widgets/CircularScrollingList.h"
#include "game/generic/SaveSystem.h"
#include "game/manager/AdManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/NotHaveEnoughCashView.h"
#include "game/view/VehicleScrollContent.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainMenuScene.h"

namespace Velmora::Dentwork::View::test {

/// One catalogue vehicle of the test showroom.
struct TestVehicle {
    // Also the object name of the vehicle's card, by which Card finds it. It is pasted into JSON
    // without escaping, so it must not contain a quote or a backslash.
    std::string name;
    int price;
    // The state given in the scene; LoadMenu can override it through the progress file for the
    // vehicle in use.
    bool bought;
    // Stored in the configuration file as maxDamageableParts.
    int parts;
    float speed, acceleration, handling;
};

/// A menu scene around the shipped showroom and cash-offer templates: a canvas with both views, a
/// view registry, a vehicle manager with a small catalogue and a showroom path, and the game, ad
/// and analytics managers. The other views are present but asleep.
class ShowRoomViewsFixture : public dw::test::EngineFixture {
protected:
    // The position in this list is the vehicle's index everywhere: vehicle 1 has the file V1.json,
    // the second entry in the scene's vehicle array and in vehicleMetaDatas, and the card Card(1).
    const std::vector<TestVehicle> kCatalogue{
        {"Dusty Hatch", 0, true, 10, 150, 40, 60},
        {"Hauler Van", 1500, false, 13, 300, 80, 90},
        {"Ridge Pickup", 3500, false, 11, 210, 55, 35},
    };

    void SetUp() override {
        EngineFixture::SetUp();
        // The scene is not loaded yet, so a test can write a player data file first. LoadMenu
        // replaces the vehicle progress file but does not touch that one.
        Generic::SaveSystem::Init();
    }

    /// Writes the content and loads the scene; `inUse` is the stored vehicle in use.
    void LoadMenu(int inUse = 0) {
        // Whatever the scene refers to must be on disk before LoadScene runs below, so all files
        // are written first.
        WriteContent("Scenes/Menu.json", Scene());
        const std::filesystem::path shipped = dw::test::MainMenuScene::ShippedContent();
        for (const char* folder : {"UI", "Fonts", "Audio", "Templates/Views", "GameDataAssets"}) {
            // Needed for a nested name such as Templates/Views: the recursive copy creates the
            // last folder of the path, but not its missing parents.
            std::filesystem::create_directories(contentDir / folder);
            std::filesystem::copy(
                shipped / folder, contentDir / folder,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        WriteContent("Templates/Model.json", ModelTemplate());
        for (size_t i = 0; i < kCatalogue.size(); ++i) {
            const TestVehicle& v = kCatalogue[i];
            std::ostringstream stats;
            // For index 1 this gives V1.json with speed 300, acceleration 80, handling 90 and 13
            // damageable parts. Scene refers to the same path without the extension, so both must
            // change together.
            stats << R"({"kind": "data", "type": "VehicleConfiguration", "fields": {"speed": )" << v.speed
                  << R"(, "acceleration": )" << v.acceleration << R"(, "handling": )" << v.handling
                  << R"(, "maxDamageableParts": )" << v.parts << "}}";
            WriteContent("VehicleConfigurations/V" + std::to_string(i) + ".json", stats.str());
        }
        // Progress from an earlier load must not leak into this one. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(Generic::SaveSystem::SAVE_FOLDER() + "Dentwork_VehicleData.dat");
        // With index 0 no progress file is written and the states given in the scene apply. Other
        // values must be indexes of the catalogue, here 1 or 2.
        if (inUse != 0) {
            // The vehicle in use is bought; the others keep the catalogue's state.
            std::string bought;
            for (size_t i = 0; i < kCatalogue.size(); ++i) {
                // With inUse = 1 the flags become true, true, false: the first vehicle is bought
                // in the catalogue, the second because it is in use.
                const bool owned = kCatalogue[i].bought || static_cast<int>(i) == inUse;
                bought += std::string(i ? "," : "") + R"({"IsBought":)" + (owned ? "true" : "false") + "}";
            }
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the scene loads.
            std::ofstream(Generic::SaveSystem::SAVE_FOLDER() + "Dentwork_VehicleData.dat", std::ios::binary)
                << R"({"lastSelectedIndex":)" << inUse << R"(,"vehicleMetaDatas":[)" << bought << "]}";
        }
        engine->scenes().SetBuildList({"Menu"});
        ASSERT_TRUE(engine->scenes().LoadScene("Menu"));
        // The mediator's own start does not run here: its dependency check is passed now, so that
        // reports land in the event file.
        Manager::Analytics_Mediator::Instance()->InitializeAnalytics();
        // The check started by the line above has to finish before a test looks for events.
        dw::AnalyticsModule::Current()->WaitForPendingChecks();
        RunFrames(1);
    }

    /// How many analytics events whose name starts with `prefix` (or is it) have been sent.
    static int Reported(const std::string& prefix) {
        // The event file holds one JSON object with a name per line. rfind with position 0 tests
        // just the start, so "ad" matches "ad_shown" but not "load". A file that cannot be opened
        // gives 0.
        std::ifstream in(dw::AnalyticsModule::Current()->EventFilePath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += nlohmann::json::parse(line).at("name").get<std::string>().rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    /// The cash in the stored player data file, or -1 without one.
    static int StoredCash() {
        std::ifstream in(Generic::SaveSystem::SAVE_FOLDER() + "Dentwork_GameData.dat", std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        // The 13 below is the length of this key with its quotes and colon. atoi stops at the
        // first character after the digits, so "playerCash":700, gives 700. A missing file reads
        // as empty text and ends in the same -1 as a missing key.
        const size_t at = file.find("\"playerCash\":");
        return at == std::string::npos ? -1 : std::atoi(file.c_str() + at + 13);
    }
    /// The top bar's back button label.
    static std::string BackLabel() {
        return dw::GameObject::Find("Canvas/HudView/BackLabel")->GetComponent<dw::Text>()->text();
    }
    /// The view registry of the scene.
    static ViewManager* Views() { return ViewManager::Instance(); }
    /// The mode selection view.
    static ModeSelectionView* Modes() { return Views()->modeSelectionView(); }

    static Vehicles::Manager::VehicleManager* Vehicles() {
        return Vehicles::Manager::VehicleManager::Instance();
    }
    static Manager::GameManager* Game() { return Manager::GameManager::Instance(); }
    static Manager::AdManager* Ads() { return Manager::AdManager::Instance(); }
    static dw::GameObject* At(const std::string& path) {
        // Paths are relative to the canvas, and a miss is reported with the path that was asked
        // for.
        dw::GameObject* go = dw::GameObject::Find("Canvas/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static VehicleSelectionView* Showroom() {
        return At("VehicleSelectionView")->GetComponent<VehicleSelectionView>();
    }
    static NotHaveEnoughCashView* Offer() {
        return At("NotHaveEnoughCashView")->GetComponent<NotHaveEnoughCashView>();
    }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<dw::Text>()->text(); }
    static float FillAt(const std::string& path) {
        return At(path)->GetComponent<dw::UiImage>()->fillAmount();
    }
    static dw::Button* ButtonAt(const std::string& path) { return At(path)->GetComponent<dw::Button>(); }
    static dw::CircularScrollingList* List() {
        return At("VehicleSelectionView/VehicleList")->GetComponent<dw::CircularScrollingList>();
    }
    /// Card `index` as the showroom built it (named after its vehicle).
    dw::GameObject* Card(int index) const {
        // The showroom must have built its cards by now, and the index must lie within the
        // catalogue. The method is not static because the catalogue belongs to the instance.
        return At("VehicleSelectionView/VehicleList/" + kCatalogue[index].name);
    }
    /// Both browse buttons are interactable.
    static bool BrowseEnabled() {
        return ButtonAt("VehicleSelectionView/NextButton")->interactable() &&
               ButtonAt("VehicleSelectionView/PreviousButton")->interactable();
    }
    /// Both browse buttons are not interactable.
    static bool BrowseDisabled() {
        // Not the opposite of BrowseEnabled: with one button on and the other off, both return
        // false. A test should therefore ask for the state it expects instead of negating the
        // other.
        return !ButtonAt("VehicleSelectionView/NextButton")->interactable() &&
               !ButtonAt("VehicleSelectionView/PreviousButton")->interactable();
    }
    /// How many times `clip` ("Audio/Click", "Audio/ErrorBuzz", "Audio/ScrollerTick") has started.
    static int Played(const std::string& clip) {
        int count = 0;
        // Counts whatever the history holds so far; to check a single action, compare the counts
        // before and after it.
        for (const auto& sound : dw::AudioSystem::Current()->nullBackend()->history())
            count += sound.clip == clip ? 1 : 0;
        return count;
    }
    /// The stored vehicle progress file, empty without one.
    static std::string StoredVehicleFile() {
        // Binary mode keeps the bytes as stored, so tests can compare the text exactly.
        std::ifstream in(Generic::SaveSystem::SAVE_FOLDER() + "Dentwork_VehicleData.dat", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::string ModelTemplate() {
        // One inactive model serves all catalogue vehicles. The refs pivot, fl and fr name the ids
        // of the children in the same template and must stay in step with them.
        return R"({"kind": "template", "objects": [{"name": "Model", "active": false,
            "components": [{"type": "ShowRoomVehicle", "fields": {"BrakeShakePivot": {"ref": "pivot"},
              "wheel_FL": {"ref": "fl"}, "wheel_FR": {"ref": "fr"}}}],
            "children": [{"id": "pivot", "name": "Pivot"}, {"id": "fl", "name": "FL"}, {"id": "fr", "name": "FR"}]}]})";
    }

    std::string Scene() const {
        std::string vehicles;
        for (size_t i = 0; i < kCatalogue.size(); ++i) {
            const TestVehicle& v = kCatalogue[i];
            // The comma goes before each entry except the first. Entry 1 gets the name Hauler Van,
            // price 1500, configuration V1 and IsBought false; model and picture are the same for
            // all.
            vehicles += std::string(i ? ", " : "") + R"({"modelObject": {"asset": "Templates/Model"},
                "renderGraphics": {"asset": "UI/Sprites/Vehicles/CometGT"}, "vehicleProperty": {"name": ")" +
                        v.name + R"(", "price": )" + std::to_string(v.price) +
                        R"(, "configuration": {"asset": "VehicleConfigurations/V)" + std::to_string(i) +
                        R"("}, "IsBought": )" + (v.bought ? "true" : "false") + "}}";
        }
        // The showroom and the offer come from shipped templates, while the mode view and the HUD
        // are written out with just a few fields. The HudView component is disabled, but its texts
        // are wired so that BackLabel has a label to read. The ids set here are the ones the
        // ViewManager refers to below.
        nlohmann::json canvas = dw::test::MainMenuScene::Canvas(nlohmann::json::parse(R"([
               {"template": "Templates/Views/VehicleSelectionView", "id": "showroomView"},
               {"template": "Templates/Views/NotHaveEnoughCashView", "id": "offerView"},
               {"id": "modeView", "name": "ModeSelectionView", "active": false, "rectTransform": {},
                "components": [{"type": "ModeSelectionView"}]},
               {"id": "hud", "name": "HudView", "rectTransform": {},
                "components": [{"type": "HudView", "enabled": false, "fields": {
                  "HudCashText": {"ref": "hudCash", "component": "Text"},
                  "BackButtonText": {"ref": "hudBack", "component": "Text"}}}],
                "children": [{"id": "hudCash", "name": "Cash", "rectTransform": {}, "components": [{"type": "Text", "fields": {"font": {"asset": "UI/Fonts/Bold"}}}]},
                  {"id": "hudBack", "name": "BackLabel", "rectTransform": {}, "components": [{"type": "Text", "fields": {"font": {"asset": "UI/Fonts/Bold"}}}]}]}])"));
        // The audio, game, ad and analytics managers are placed with enabled set to false, which
        // is why LoadMenu has to call InitializeAnalytics itself. The audio manager gets the three
        // clips that Played can be asked about. The path points are listed in the order p0 to p3.
        nlohmann::json scene = nlohmann::json::parse(R"({"kind": "scene", "objects": [
            {"name": "Views", "components": [{"type": "ViewManager", "fields": {
               "_vehicleSelectionView": {"ref": "showroomView", "component": "VehicleSelectionView"},
               "_notHaveEnoughCashView": {"ref": "offerView", "component": "NotHaveEnoughCashView"},
               "_modeSelectionView": {"ref": "modeView", "component": "ModeSelectionView"},
               "_hudView": {"ref": "hud", "component": "HudView"}}}]},
            {"name": "AudioManager", "components": [{"type": "AudioManager", "enabled": false, "fields": {
               "Alert_Error_Sound": {"asset": "Audio/ErrorBuzz"}, "ButtonClickEffect": {"asset": "Audio/Click"},
               "ScrollerEffect": {"asset": "Audio/ScrollerTick"},
               "SoundAdSource": {"ref": "soundSource", "component": "AudioSource"}}}],
             "children": [{"id": "soundSource", "name": "SoundSource", "components": [{"type": "AudioSource"}]}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "enabled": false}]},
            {"name": "GameDataManager", "components": [{"type": "GameDataManager"}]},
            {"name": "GameSettingsManager", "components": [{"type": "GameSettingsManager"}]},
            {"name": "AdManager", "components": [{"type": "AdManager", "enabled": false}]},
            {"name": "Analytics", "components": [{"type": "Analytics_Mediator", "enabled": false}]},
            {"id": "showRoom", "name": "ShowRoom", "children": [
              {"name": "Path", "children": [
                {"id": "p0", "name": "P0", "transform": {"localPosition": [-6, 0, -3]}},
                {"id": "p1", "name": "P1", "transform": {"localPosition": [0, 0, 0]}},
                {"id": "p2", "name": "P2", "transform": {"localPosition": [4, 0, 6]}},
                {"id": "p3", "name": "P3", "transform": {"localPosition": [2, 0, 12]}}]},
              {"id": "holder", "name": "Holder"},
              {"name": "VehicleManager", "components": [{"type": "VehicleManager", "fields": {
                 "showRoomVehicleHolder": {"ref": "holder"}, "showRoomHolder": {"ref": "showRoom"},
                 "showRoomPathPoints": [{"ref": "p0"}, {"ref": "p1"}, {"ref": "p2"}, {"ref": "p3"}],
                 "vehicles": [)" + vehicles + R"(]}}]}]}]})");
        // The canvas is already a parsed JSON value, so it is inserted here instead of being
        // pasted into the text above. It goes first, ahead of the view manager that refers to its
        // ids.
        scene["objects"].insert(scene["objects"].begin(), canvas);
        return scene.dump(2);
    }
};

}  // namespace Velmora::Dentwork::View::test
