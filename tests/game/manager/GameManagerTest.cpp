#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Handheld.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSettingsManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/HudView.h"
#include "game/view/ViewManager.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::Manager::test {
namespace {

using dw::RigidbodyConstraints;

/// The shipped main scene after its first frame, with runs started the way the level map starts
/// them (through the level manager).
class GameManagerTest : public MainMenuServicesFixture {
protected:
    void SetUp() override {
        MainMenuServicesFixture::SetUp();
        dw::KitSettings::Instance().Reset();
        OpenMainMenu();
        RunFrames(1);
        game = GameManager::Instance();
        levels = Levels::Manager::LevelManager::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(levels, nullptr);
        holder = dw::GameObject::Find("LevelPatchHodler");
        chase = dw::GameObject::Find("FollowCamera")->GetComponent<dw::ChaseCamera>();
        showRoomCamera = dw::GameObject::Find("ShowRoom/ShowRoomCamera");
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(chase, nullptr);
    }
    void TearDown() override {
        dw::KitSettings::Instance().Reset();
        MainMenuServicesFixture::TearDown();
    }

    /// The drivable vehicles living in the scene (templates and objects being destroyed left out).
    static std::vector<dw::CarController*> PlacedVehicles() {
        std::vector<dw::CarController*> placed;
        for (dw::CarController* car : dw::Object::FindObjectsOfTypeAll<dw::CarController>()) {
            dw::Scene* scene = car->gameObject()->scene();
            if (scene && scene->buildIndex() != -1 && !car->gameObject()->isDestroying())
                placed.push_back(car);
        }
        return placed;
    }
    /// The placed segments under the level holder that are not being destroyed.
    std::vector<dw::GameObject*> PlacedSegments() const {
        std::vector<dw::GameObject*> placed;
        for (int i = 0; i < holder->transform()->childCount(); ++i) {
            dw::GameObject* child = holder->transform()->GetChild(i)->gameObject();
            if (!child->isDestroying())
                placed.push_back(child);
        }
        return placed;
    }
    /// The hurdle bodies of the segment placed now.
    std::vector<dw::Rigidbody*> HurdleBodies() const {
        std::vector<dw::Rigidbody*> bodies;
        std::vector<dw::GameObject*> segments = PlacedSegments();
        if (segments.size() != 1)
            return bodies;
        auto* patch = segments[0]->GetComponent<Levels::Core::LevelPatchComponent>();
        for (const dw::Ref<dw::Rigidbody>& body : patch->HurdlesRigidbodies()) {
            if (body.Get())
                bodies.push_back(body.Get());
        }
        return bodies;
    }

    /// A save file's text, empty when there is none.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dataDir / "Saves" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    GameManager* game = nullptr;
    Levels::Manager::LevelManager* levels = nullptr;
    dw::GameObject* holder = nullptr;
    dw::ChaseCamera* chase = nullptr;
    dw::GameObject* showRoomCamera = nullptr;
};

// Start-up leaves the menus as content and the first frame set them: showroom camera on, the run
// camera and the empty level holder off, the kit's on-screen controls on, nothing placed.
TEST_F(GameManagerTest, StartUpShowsTheMenus) {
    EXPECT_TRUE(showRoomCamera->activeInHierarchy());
    EXPECT_FALSE(chase->gameObject()->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(dw::KitSettings::Instance().mobileControlsEnabled);
    EXPECT_TRUE(PlacedVehicles().empty());
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_EQ(game->GetShowRoomCamera(), showRoomCamera->GetComponent<dw::Camera>());
    EXPECT_EQ(game->GetFollowCamera(), chase->GetComponent<dw::Camera>());
    EXPECT_EQ(game->GetRewardedCashAmount(), 200);
    EXPECT_EQ(game->GetLevelPatchStartPoint(), nullptr);
    EXPECT_EQ(game->GetLevelPatchName(), "");
    EXPECT_EQ(game->vehicleBehaviour(), nullptr);
    EXPECT_EQ(game->carController(), nullptr);
}

// A run places the selected level's segment under the holder and one copy of the selected car
// exactly on the segment's start point (the holder is turned and moved so that the world pose
// differs from the local one); the chase camera takes the new car and ends up behind it.
TEST_F(GameManagerTest, ARunPlacesTheCarOnTheStartPointAndTheChaseCameraFollowsIt) {
    holder->transform()->SetPosition({12.0f, 0.5f, -30.0f});
    holder->transform()->SetEulerAngles({0.0f, 35.0f, 0.0f});
    game->SetIsLevelFailed(true);

    levels->LoadLevel(2);

    ASSERT_EQ(PlacedSegments().size(), 1u);
    ASSERT_EQ(PlacedVehicles().size(), 1u);
    dw::CarController* car = PlacedVehicles()[0];
    dw::Transform* start = game->GetLevelPatchStartPoint();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsChildOf(holder->transform()));
    EXPECT_LT(glm::length(car->transform()->position() - start->position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(car->transform()->rotation(), start->rotation())), 1.0f - 1e-5f);
    EXPECT_EQ(car->transform()->parent(), nullptr);
    EXPECT_EQ(game->carController(), car);
    EXPECT_FALSE(car->rigid()->isKinematic());
    EXPECT_EQ(chase->target(), car->transform());
    EXPECT_EQ(game->GetLevelPatchName(), levels->GetLevel(2)->levelProperty.name);
    EXPECT_NE(game->GetLevelPatchEndPoint(), nullptr);
    EXPECT_FALSE(game->IsLevelFailed());

    // Cameras and showroom switch for the run.
    EXPECT_TRUE(chase->gameObject()->activeSelf());
    EXPECT_FALSE(showRoomCamera->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(dw::GameObject::Find("ShowRoom")->activeSelf());

    RunSeconds(1.0);
    glm::vec3 toCamera = chase->transform()->position() - car->transform()->position();
    EXPECT_LT(glm::length(toCamera), chase->distance + chase->height + 1.5f);
    EXPECT_LT(glm::dot(toCamera, car->transform()->forward()), 0.0f) << "the camera is behind the car";
}

// Every way of leaving or re-entering a run keeps at most one segment and one car: the previous
// pair is destroyed before a new one is placed, also when a run is started twice over.
TEST_F(GameManagerTest, EachRunHasExactlyOneSegmentAndOneCar) {
    struct Case {
        const char* name;
        void (*act)(GameManager&, Levels::Manager::LevelManager&);
        size_t pairsAfter;
        bool runCamera;
    };
    const std::vector<Case> cases = {
        {"restart", [](GameManager& g, Levels::Manager::LevelManager&) { g.RestartLevel(); }, 1, true},
        {"second start", [](GameManager&, Levels::Manager::LevelManager& l) { l.LoadLevel(1); }, 1, true},
        {"home", [](GameManager& g, Levels::Manager::LevelManager&) { g.SetHomeScreen(); }, 0, false},
        {"removed", [](GameManager& g, Levels::Manager::LevelManager&) { g.DestroyLoadedLevelObject(); }, 0,
         true},
        {"removed twice",
         [](GameManager& g, Levels::Manager::LevelManager&) {
             g.DestroyLoadedLevelObject();
             g.DestroyLoadedLevelObject();
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels->LoadLevel(0);
        RunFrames(2);
        ASSERT_EQ(PlacedVehicles().size(), 1u);
        dw::Ref<dw::GameObject> oldCar(PlacedVehicles()[0]->gameObject());
        dw::Ref<dw::GameObject> oldSegment(PlacedSegments()[0]);
        game->SetIsLevelFailed(true);

        c.act(*game, *levels);
        EXPECT_EQ(PlacedVehicles().size(), c.pairsAfter);
        EXPECT_EQ(PlacedSegments().size(), c.pairsAfter);
        RunFrames(1);
        EXPECT_EQ(oldCar.Get(), nullptr);
        EXPECT_EQ(oldSegment.Get(), nullptr);
        EXPECT_EQ(PlacedVehicles().size(), c.pairsAfter);
        EXPECT_EQ(holder->transform()->childCount(), static_cast<int>(c.pairsAfter));
        EXPECT_EQ(chase->gameObject()->activeSelf(), c.runCamera);
        EXPECT_EQ(showRoomCamera->activeSelf(), !c.runCamera);
        if (c.pairsAfter == 1) {
            EXPECT_FALSE(game->IsLevelFailed());
            EXPECT_EQ(chase->target(), PlacedVehicles()[0]->transform());
        } else {
            EXPECT_EQ(game->carController(), nullptr);
            EXPECT_EQ(game->GetLevelPatchStartPoint(), nullptr);
        }
        game->DestroyLoadedLevelObject();
        RunFrames(1);
    }
}

// The hurdles may turn but not move for the first 1.5 s of a run and are frozen after it. The late
// freeze acts on whatever segment is placed when it fires: a restart within the 1.5 s gets its new
// segment frozen early, a return home leaves nothing to freeze and nothing to complain about.
TEST_F(GameManagerTest, HurdlesSettleTurningForOneAndAHalfSecondsThenFreeze) {
    struct Case {
        const char* name;
        double actAt;  // seconds into the first run; negative: nothing happens
        bool restart;
    };
    const std::vector<Case> cases = {
        {"undisturbed run", -1.0, false},
        {"restart within the 1.5 s", 1.0, true},
        {"home within the 1.5 s", 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels->LoadLevel(1);
        std::vector<dw::Rigidbody*> bodies = HurdleBodies();
        ASSERT_FALSE(bodies.empty());
        for (dw::Rigidbody* body : bodies) {
            EXPECT_FALSE(body->isKinematic());
            EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePosition);
        }
        // A push and a twist: a hurdle that no joint holds turns in place.
        auto loose = std::find_if(bodies.begin(), bodies.end(), [](dw::Rigidbody* body) {
            return !body->gameObject()->GetComponent<dw::ConfigurableJoint>();
        });
        ASSERT_NE(loose, bodies.end());
        dw::Rigidbody* pushed = *loose;
        const glm::vec3 before = pushed->transform()->position();
        const glm::quat turnedFrom = pushed->transform()->rotation();
        pushed->AddForce({400.0f, 0.0f, 400.0f}, dw::ForceMode::VelocityChange);
        pushed->AddTorque({0.0f, 20.0f, 0.0f}, dw::ForceMode::VelocityChange);
        RunFrames(6);
        EXPECT_LT(glm::length(pushed->transform()->position() - before), 1e-3f);
        EXPECT_LT(std::abs(glm::dot(pushed->transform()->rotation(), turnedFrom)), 0.9999f);

        if (c.actAt > 0.0) {
            RunSeconds(c.actAt - 0.1);
            if (c.restart)
                game->RestartLevel();
            else
                game->SetHomeScreen();
        }
        RunSeconds(1.45 - (c.actAt > 0.0 ? c.actAt : 0.1));
        // Just before the first run's 1.5 s: nothing frozen yet.
        for (dw::Rigidbody* body : HurdleBodies())
            EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePosition);
        RunSeconds(0.1);
        const RigidbodyConstraints expected = RigidbodyConstraints::FreezeAll;
        std::vector<dw::Rigidbody*> now = HurdleBodies();
        EXPECT_EQ(now.empty(), !c.restart && c.actAt > 0.0);
        for (dw::Rigidbody* body : now)
            EXPECT_EQ(body->constraints(), expected);
        if (!now.empty()) {
            const glm::quat frozenAt = now[0]->transform()->rotation();
            now[0]->AddTorque({0.0f, 20.0f, 0.0f}, dw::ForceMode::VelocityChange);
            RunFrames(6);
            EXPECT_GT(std::abs(glm::dot(now[0]->transform()->rotation(), frozenAt)), 1.0f - 1e-5f);
        }
        game->SetHomeScreen();
        RunSeconds(1.6);  // lets every pending freeze of this case fire on no segment
    }
}

// After a completed level the next one is unlocked, selected and stored before the level map
// opens; the pair is removed, the top bar comes back with its back button, the cameras stay.
TEST_F(GameManagerTest, CompletedLevelUnlocksTheNextOneAndLeavesForTheMap) {
    ASSERT_TRUE(levels->GetLevelProperty(1)->IsLocked);
    // The main scene has no level map yet; the level manager says so when it unlocks.
    ExpectError("No level view registered");
    levels->LoadLevel(0);
    View::HudView* hud = View::ViewManager::Instance()->hudView();
    hud->SetViewActive(false, false);
    hud->SetViewActive(true, false);  // a result panel shows the bar without its back button

    game->SetTrailModeLevelScreen();
    RunFrames(1);

    EXPECT_FALSE(levels->GetLevelProperty(1)->IsLocked);
    EXPECT_EQ(levels->GetSelectedLevelIndex(), 1);
    EXPECT_EQ(levels->GetLastSelectedLevelIndex(), 1);
    EXPECT_NE(ReadFile("Dentwork_LevelsData.dat").find("\"lastSelectedIndex\":1"), std::string::npos);
    EXPECT_TRUE(PlacedVehicles().empty());
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_TRUE(hud->IsActive());
    EXPECT_TRUE(dw::GameObject::Find("Views/TopBar/BackButton")->activeSelf());
    EXPECT_TRUE(chase->gameObject()->activeSelf()) << "the cameras are not switched";
    EXPECT_FALSE(dw::GameObject::Find("ShowRoom")->activeSelf()) << "the showroom stays hidden";
}

// The vibration pulse honours the settings manager's switch.
TEST_F(GameManagerTest, VibrationFollowsTheSetting) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Settings()->SetIsViberation(on);
        const int before = dw::Handheld::VibrationCount();
        game->DoViberationEffect();
        EXPECT_EQ(dw::Handheld::VibrationCount() - before, on ? 1 : 0);
    }
}

using GameManagerStartTest = MainMenuServicesFixture;

// The first frame takes the stored cash into the game manager and has the top bar show and save
// it: on the very first start that writes the player data file with the default cash.
TEST_F(GameManagerStartTest, FirstFrameTakesTheStoredCashAndSavesIt) {
    struct Case {
        const char* name;
        std::string file;  // empty: the very first start
        int cash;
    };
    const std::vector<Case> cases = {
        {"first start", "", 500},
        {"stored cash", R"({"isViberation":false,"playerCash":1234,"levelIndex":2})", 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SaveFile());
        if (!c.file.empty())
            WriteSaveFile(c.file);
        engine.reset();
        engine = std::make_unique<dw::Engine>(MakeConfig());
        OpenMainMenu();
        if (c.file.empty()) {
            EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "nothing is written before the first frame";
        }
        RunFrames(1);
        EXPECT_EQ(GameManager::Instance()->PlayerCash(), c.cash);
        EXPECT_NE(ReadSaveFile().find("\"playerCash\":" + std::to_string(c.cash) + ","), std::string::npos)
            << ReadSaveFile();
        RunSeconds(1.1);
        EXPECT_EQ(dw::GameObject::Find("Views/TopBar/CashBox/CashText")->GetComponent<dw::Text>()->text(),
                  std::to_string(c.cash));
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Manager::test
