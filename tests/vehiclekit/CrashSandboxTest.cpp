#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/LoggingPanel.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

using CrashSandboxTest = EngineFixture;

// The sandbox scene loads cleanly, the chase camera makes its car the player, and driving into
// the crates and the wall dents the car and reaches its panels, whose log lines account for every
// hit.
TEST_F(CrashSandboxTest, DrivingIntoTheWallDentsTheCarAndHitsItsPanels) {
    engine->scenes().SetBuildList({"CrashSandbox"});
    ASSERT_TRUE(engine->scenes().LoadScene("CrashSandbox"));
    RunFrames(2);
    GameObject* car = GameObject::Find("SandboxCar");
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(CarController::PlayerVehicle(), controller);
    ASSERT_NE(GameObject::Find("ChaseCamera")->GetComponent<ChaseCamera>()->GetCamera(), nullptr);

    int playerHits = 0;
    const SubscriptionId id =
        CarController::OnPlayerCollision().Subscribe([&](CarController&, const Collision&) { ++playerHits; });
    DrivingInput gas;
    gas.gas = 1.0f;
    controller->SetInputOverride(gas);
    LogCapture log;
    RunSeconds(8.0);
    CarController::OnPlayerCollision().Unsubscribe(id);
    RunFrames(1);  // the last frame's hits are written in the next one

    DamageModule* damage = car->GetComponent<DamageModule>();
    ASSERT_TRUE(damage->isInitialized());
    bool dented = false;
    for (size_t i = 0; i < damage->deformableMeshes().size(); ++i)
        dented = dented || damage->vertexCopies(i).IsDamaged();
    EXPECT_TRUE(dented);
    EXPECT_GT(playerHits, 0);
    int panelHits = 0;
    for (LoggingPanel* panel : car->GetComponentsInChildren<LoggingPanel>(true))
        panelHits += panel->hits;
    EXPECT_GT(panelHits, 0);
    int loggedHits = 0;
    for (const LogEntry& entry : log.entries()) {
        int count = 0;
        if (std::sscanf(entry.message.c_str(), "Panel %*s hit %d", &count) == 1)
            loggedHits += count;
    }
    EXPECT_EQ(loggedHits, panelHits);
}

}  // namespace
}  // namespace dw::test
