#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CrashPress.h"
#include "game/GameTypes.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "game/hurdles/SmileyCannonBall.h"
#include "game/hurdles/SmileyCannonController.h"
#include "game/levels/InteractableComponent.h"
#include "tests/game/hurdles/PlacedBalls.h"
#include "tests/physics/PhysicsFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;

class HurdleSandboxTest : public dw::test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterGameTypes();
    }

    static std::vector<dw::CrashPress*> Units() {
        return GameObject::Find("PressZone")->GetComponentsInChildren<dw::CrashPress>(true);
    }
    static size_t BallCount() { return PlacedBalls().size(); }
    // Moves the kinematic probe to `z` over `seconds`, a fixed step at a time.
    void DriveProbeTo(GameObject* probe, float z, double seconds) {
        const glm::vec3 from = probe->transform()->position();
        const int steps = static_cast<int>(seconds / dw::Time::fixedDeltaTime());
        for (int i = 1; i <= steps; ++i) {
            probe->transform()->SetPosition(
                {from.x, from.y, from.z + (z - from.z) * static_cast<float>(i) / steps});
            Step();
        }
    }
};

// The sandbox: a kinematic box driven into each zone raises the enter of the zone's Hurdles
// marker, and the zone's public start operations (what the run monitor calls on that enter) set
// the three presses of two units pressing along their curves within their guides and the cannons
// firing; leaving raises the exit, after which the cannons stop and the presses keep going. Balls
// leave the scene ten seconds after they were fired.
TEST_F(HurdleSandboxTest, ProbeEnteringTheZonesStartsPressesAndCannons) {
    engine->scenes().SetBuildList({"HurdleSandbox"});
    ASSERT_TRUE(engine->scenes().LoadScene("HurdleSandbox"));
    Step(5);
    GameObject* probe = GameObject::Find("Probe");
    GameObject* pressZone = GameObject::Find("PressZone");
    GameObject* cannonZone = GameObject::Find("CannonZone");
    ASSERT_TRUE(probe && pressZone && cannonZone);
    Record(probe);
    for (GameObject* zone : {pressZone, cannonZone}) {
        auto* marker = zone->GetComponent<Levels::Core::InteractableComponent>();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->InteractableType(), Levels::Core::InteractableType::Hurdles);
    }
    auto* presser = pressZone->GetComponent<HydraulicPresserController>();
    auto* cannons = cannonZone->GetComponent<SmileyCannonController>();
    ASSERT_TRUE(presser && cannons);

    std::vector<dw::CrashPress*> units = Units();
    ASSERT_EQ(units.size(), 6u);
    std::vector<float> restY;
    for (dw::CrashPress* unit : units) {
        EXPECT_FALSE(unit->startForce);
        restY.push_back(unit->transform()->position().y);
    }

    DriveProbeTo(probe, 10.0f, 1.0);
    ASSERT_EQ(events, (std::vector<std::string>{"Probe enter:PressZone"}));
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_NEAR(units[i]->transform()->position().y, restY[i], 1e-3f) << "idle until started";
    presser->StartPressers();
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        for (dw::CrashPress* unit : units) {
            lowest = std::min(lowest, unit->transform()->position().y);
            highest = std::max(highest, unit->transform()->position().y);
        }
    }
    for (dw::CrashPress* unit : units) {
        EXPECT_TRUE(unit->startForce && unit->useCurve);
        EXPECT_EQ(unit->forceMode, dw::ForceMode::Acceleration);
    }
    EXPECT_LT(lowest, restY[0] - 1.0f);  // they press down...
    EXPECT_GT(lowest, 0.5f);             // ...held by their guides above the ground
    EXPECT_LT(highest, restY[0] + 2.6f);

    events.clear();
    DriveProbeTo(probe, 30.0f, 1.0);
    ASSERT_EQ(events, (std::vector<std::string>{"Probe exit:PressZone", "Probe enter:CannonZone"}));
    cannons->StartAlternateShooting();
    EXPECT_EQ(BallCount(), 1u);
    Step(78);  // 1.56 s: shots at 0, 0.5, 1.0 and 1.5
    EXPECT_EQ(BallCount(), 4u);

    events.clear();
    DriveProbeTo(probe, 50.0f, 0.4);
    ASSERT_EQ(events, (std::vector<std::string>{"Probe exit:CannonZone"}));
    cannons->StopAlternateShooting();
    const size_t fired = BallCount();
    Step(100);
    EXPECT_EQ(BallCount(), fired);      // no more shots, and the fired balls stay for now
    EXPECT_TRUE(units[0]->startForce);  // leaving does not stop the presses
    Step(500);
    EXPECT_EQ(BallCount(), 0u);
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
