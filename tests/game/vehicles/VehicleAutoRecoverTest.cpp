#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

struct RecoverCase {
    const char* what;
    // Puts the vehicle into the state to try, on the first level's road (along +z, 10 m wide).
    std::function<void(dw::GameObject& car, dw::CarController& controller)> arrange;
    bool recovered;  // put back on its wheels on the road within 5 s
};

class VehicleAutoRecoverTest : public Dentwork::Manager::test::MainMenuServicesFixture,
                               public ::testing::WithParamInterface<RecoverCase> {
protected:
    void TearDown() override {
        dw::KitSettings::Instance().Reset();
        MainMenuServicesFixture::TearDown();
    }
};

glm::quat Roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The first level's run in the shipped main scene, started the way the level map starts it.
TEST_P(VehicleAutoRecoverTest, ACarThatCannotDriveOnIsPutBackOnTheRoadWithTheRunsCountsKept) {
    const RecoverCase& c = GetParam();
    OpenMainMenu();
    RunFrames(1);
    Levels::Manager::LevelManager::Instance()->LoadLevel(0);
    RunSeconds(1.0);
    Dentwork::Manager::GameManager* game = Dentwork::Manager::GameManager::Instance();
    VehicleBehaviour* vehicle = game->vehicleBehaviour();
    dw::CarController* controller = game->carController();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_NE(controller->GetComponent<VehicleAutoRecover>(), nullptr) << "the shipped cars carry it";
    dw::GameObject& car = *controller->gameObject();
    const float startYaw = game->GetLevelPatchStartPoint()->eulerAngles().y;

    c.arrange(car, *controller);
    // Whatever the arranging dented counts; the recovery must add nothing.
    float overall = vehicle->OverallDamage();
    int crushed = vehicle->CurrentCurshedPartsCount();
    bool recovered = false;
    for (int frame = 0; frame < 5 * 60 && !recovered; ++frame) {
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
        EXPECT_GT(glm::dot(car.transform()->up(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.95f) << "on its wheels";
        EXPECT_NEAR(car.transform()->eulerAngles().y, startYaw, 2.0f) << "facing down the road";
        EXPECT_TRUE(controller->isGrounded());
        EXPECT_FLOAT_EQ(vehicle->OverallDamage(), overall);
        EXPECT_EQ(vehicle->CurrentCurshedPartsCount(), crushed);
        EXPECT_TRUE(controller->controlEnabled()) << "the run goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, VehicleAutoRecoverTest,
    ::testing::Values(
        RecoverCase{"OnItsRoofWithoutThrottle",
                    [](dw::GameObject& car, dw::CarController&) {
                        car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
                    },
                    true},
        RecoverCase{"OnABlockWithItsWheelsInTheAir",
                    [](dw::GameObject& car, dw::CarController&) {
                        dw::GameObject* block = dw::GameObject::Create("Block");
                        block->transform()->SetPosition({0.0f, 0.6f, 25.0f});
                        block->AddComponent<dw::BoxCollider>()->SetSize({1.0f, 1.2f, 1.0f});
                        car.transform()->SetPositionAndRotation({0.0f, 1.4f, 25.0f}, glm::quat(1, 0, 0, 0));
                    },
                    true},
        RecoverCase{"FallenFarBelowTheRoad",
                    [](dw::GameObject& car, dw::CarController&) {
                        car.transform()->SetPosition({30.0f, -20.0f, 40.0f});
                    },
                    true},
        RecoverCase{"StandingOnItsWheels", [](dw::GameObject&, dw::CarController&) {}, false},
        RecoverCase{"OnItsRoofWhilePaused",
                    [](dw::GameObject& car, dw::CarController& controller) {
                        car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
                        controller.SetControlEnabled(false);
                    },
                    false},
        RecoverCase{"OnItsRoofOnceTheRunIsOver",
                    [](dw::GameObject& car, dw::CarController& controller) {
                        car.transform()->SetPositionAndRotation({1.0f, 1.5f, 30.0f}, Roll(180.0f));
                        controller.rigid()->SetIsKinematic(true);
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
