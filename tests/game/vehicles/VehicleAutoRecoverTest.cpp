/*
 * Puts the player's car into a bad or ordinary state during a run of the first level and checks
 * whether it is set back on the road. The menu opens once, then each case clears the log, loads
 * the level again, arranges the car and watches for the recovery's log message. Where recovery is
 * expected, the car's pose, control and damage figures are checked after it has settled; the other
 * cases must stay silent for the whole wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleAutoRecover.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

class VehicleAutoRecoverTest : public Dentwork::Manager::test::MainMenuServicesFixture {
protected:
    void TearDown() override {
        // The kit settings are a singleton that outlives the fixture, so anything a run changed in
        // them would carry over into the next test.
        dw::KitSettings::Instance().Reset();
        MainMenuServicesFixture::TearDown();
    }
};

// A turn about z, the direction the road runs, so 180 degrees lays a car that faces down the road
// on its roof.
glm::quat Roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Runs of the first level in the shipped main scene, each started the way the level map starts it.
TEST_F(VehicleAutoRecoverTest, ACarThatCannotDriveOnIsPutBackOnTheRoadWithTheRunsCountsKept) {
    struct Case {
        const char* what;
        // Puts the vehicle into the state to try, on the first level's road (along +z, 10 m wide);
        // returns what it placed, to be removed afterwards.
        std::function<dw::GameObject*(dw::GameObject& car, dw::CarController& controller)> arrange;
        bool recovered;  // put back on its wheels on the road within 4 s
    };
    const Case cases[] = {
        {"on its roof without throttle",
         [](dw::GameObject& car, dw::CarController&) -> dw::GameObject* {
             car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
             return nullptr;
         },
         true},
        {"on a block with its wheels in the air",
         [](dw::GameObject& car, dw::CarController&) {
             dw::GameObject* block = dw::GameObject::Create("Block");
             // Centred at 0.6 with a height of 1.2, the block reaches from 0 to 1.2, and the car's
             // origin starts 0.2 above its top.
             block->transform()->SetPosition({0.0f, 0.6f, 25.0f});
             block->AddComponent<dw::BoxCollider>()->SetSize({1.0f, 1.2f, 1.0f});
             car.transform()->SetPositionAndRotation({0.0f, 1.4f, 25.0f}, glm::quat(1, 0, 0, 0));
             return block;
         },
         true},
        {"fallen far below the road",
         [](dw::GameObject& car, dw::CarController&) -> dw::GameObject* {
             car.transform()->SetPosition({30.0f, -20.0f, 40.0f});
             return nullptr;
         },
         true},
        {"standing on its wheels",
         [](dw::GameObject&, dw::CarController&) -> dw::GameObject* { return nullptr; }, false},
        {"on its roof while paused",
         [](dw::GameObject& car, dw::CarController& controller) -> dw::GameObject* {
             car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
             // The pose is that of the first case, so the disabled control is the only thing that
             // can hold the recovery back.
             controller.SetControlEnabled(false);
             return nullptr;
         },
         false},
        {"on its roof once the run is over",
         [](dw::GameObject& car, dw::CarController& controller) -> dw::GameObject* {
             car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
             // A kinematic body stands for the finished run; the pose again matches the first
             // case.
             controller.rigid()->SetIsKinematic(true);
             return nullptr;
         },
         false},
    };
    OpenMainMenu();
    RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recovery is detected by counting log messages, so one left from the previous case would
        // pass for a recovery in the first frame.
        log->Clear();
        Levels::Manager::LevelManager::Instance()->LoadLevel(0);
        RunSeconds(0.5);
        // Looked up after every load, so that no case works with a car from an earlier run.
        Dentwork::Manager::GameManager* game = Dentwork::Manager::GameManager::Instance();
        VehicleBehaviour* vehicle = game->vehicleBehaviour();
        dw::CarController* controller = game->carController();
        ASSERT_NE(vehicle, nullptr);
        ASSERT_NE(controller->GetComponent<VehicleAutoRecover>(), nullptr) << "the shipped cars carry it";
        dw::GameObject& car = *controller->gameObject();
        const float startYaw = game->GetLevelPatchStartPoint()->eulerAngles().y;

        dw::GameObject* placed = c.arrange(car, *controller);
        // Whatever the arranging dented counts; the recovery must add nothing.
        float overall = vehicle->OverallDamage();
        int crushed = vehicle->CurrentCurshedPartsCount();
        bool recovered = false;
        for (int frame = 0; frame < 4 * 60 && !recovered; ++frame) {
            // Sampled before each frame: if the message appears in frame 90, these hold the
            // figures after frame 89, including dents from the fall but nothing from the recovery
            // itself.
            overall = vehicle->OverallDamage();
            crushed = vehicle->CurrentCurshedPartsCount();
            RunFrames(1);
            recovered = log->Count(dw::LogLevel::Info, "put back on its wheels") > 0;
        }
        EXPECT_EQ(recovered, c.recovered);
        if (c.recovered) {
            RunSeconds(1.5);  // dropped from 1 m, it settles on its wheels
            const glm::vec3 at = car.transform()->position();
            EXPECT_LT(std::fabs(at.x), 3.0f) << "on the road";
            EXPECT_GT(at.y, -0.5f);
            EXPECT_LT(at.y, 1.5f);
            // A cosine above 0.95 allows a tilt of about 18 degrees at most.
            EXPECT_GT(glm::dot(car.transform()->up(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.95f) << "on its wheels";
            EXPECT_NEAR(car.transform()->eulerAngles().y, startYaw, 2.0f) << "facing down the road";
            EXPECT_TRUE(controller->isGrounded());
            // Read after the drop and the settling, so the landing must not add damage either.
            EXPECT_FLOAT_EQ(vehicle->OverallDamage(), overall);
            EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), crushed);
            EXPECT_TRUE(controller->controlEnabled()) << "the run goes on";
        }
        // Removed at once, or the block would still stand on the road in the next case.
        if (placed)
            dw::Object::DestroyImmediate(placed);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
