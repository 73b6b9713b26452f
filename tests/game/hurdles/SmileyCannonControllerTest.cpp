#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/hurdles/SmileyCannonBall.h"
#include "game/hurdles/SmileyCannonController.h"
#include "tests/game/hurdles/PlacedBalls.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;

constexpr double kFrame = 1.0 / 60.0;

// One ball seen in the scene: when it was first seen and which cannon fired it.
struct Shot {
    double time;
    int cannon;
};

class SmileyCannonControllerTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
    }

    // A battery of `cannons` cannons, 10 m apart along x from x = 100, each turned a little and
    // firing along its muzzle (+z of the world); the balls weigh 10 kg and ignore gravity, so a ball
    // keeps the x of the cannon that fired it.
    SmileyCannonController* LoadBattery(int cannons) {
        WriteContent("Templates/Ball.json", R"({"kind": "template", "objects": [{"name": "Ball",
          "components": [
            {"type": "Rigidbody", "fields": {"mass": 10, "useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.25}},
            {"type": "SmileyCannonBall"}]}]})");
        std::string shooters, children;
        for (int i = 0; i < cannons; ++i) {
            const std::string n = std::to_string(i);
            shooters += (i ? ", " : "") + std::string(R"({"ref": "cannon)") + n +
                        R"(", "component": "SmilyCannonShooter"})";
            children += (i ? ", " : "") + std::string(R"({"id": "cannon)") + n + R"(", "name": "Cannon)" + n +
                        R"(", "transform": {"localPosition": [)" + std::to_string(10 * i) +
                        R"(, 0, 0], "localRotation": [0, 30, 0]},
              "components": [{"type": "SmilyCannonShooter", "fields": {
                "SmileyCannonBallTemplate": {"asset": "Templates/Ball"},
                "launchDirectionTrans": {"ref": "muzzle)" +
                        n + R"("}}}],
              "children": [{"id": "muzzle)" +
                        n + R"(", "name": "Muzzle", "transform": {"localRotation": [0, -30, 0]}}]})";
        }
        WriteContent("Scenes/Battery.json", R"({"kind": "scene", "objects": [
          {"name": "Battery", "transform": {"localPosition": [100, 2, 5]},
           "components": [{"type": "SmileyCannonController", "fields": {"smilyCannonShooters": [)" +
                                                shooters + R"(]}}],
           "children": [)" + children + "]}]}");
        engine->scenes().SetBuildList({"Battery"});
        EXPECT_TRUE(engine->scenes().LoadScene("Battery"));
        return GameObject::Find("Battery")->GetComponent<SmileyCannonController>();
    }

    // Records the balls that appeared since the last look, at the current game time.
    void Look() {
        for (SmileyCannonBall* ball : PlacedBalls()) {
            if (!seen_.insert(ball->GetInstanceID()).second)
                continue;
            const float x = ball->transform()->position().x;
            shots.push_back({dw::Time::time(), static_cast<int>(std::lround((x - 100.0f) / 10.0f))});
        }
    }

    // Runs frames for `seconds`, looking for new balls after each.
    void RunAndLook(double seconds) {
        const double end = dw::Time::time() + seconds - 1e-9;
        while (dw::Time::time() < end) {
            RunFrames(1);
            Look();
        }
    }

    static std::vector<int> Cannons(const std::vector<Shot>& list) {
        std::vector<int> out;
        for (const Shot& s : list)
            out.push_back(s.cannon);
        return out;
    }

    std::vector<Shot> shots;

private:
    std::set<int> seen_;
};

// Alternate fire: cannon 0 at once, then 1, 2, 0, 2, 1 and round again, one shot every 0.5 s of
// game time (a wait ends on the first frame at or past it).
TEST_F(SmileyCannonControllerTest, AlternateFireFollowsTheFixedOrderEveryHalfSecond) {
    SmileyCannonController* controller = LoadBattery(3);
    RunFrames(1);
    const double start = dw::Time::time();
    controller->StartAlternateShooting();
    Look();
    ASSERT_EQ(shots.size(), 1u);  // the first shot does not wait for a frame
    EXPECT_EQ(shots[0].time, start);
    RunAndLook(4.2);
    EXPECT_EQ(Cannons(shots), (std::vector<int>{0, 1, 2, 0, 2, 1, 0, 1, 2}));
    for (size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i].time - shots[i - 1].time;
        EXPECT_GE(gap, 0.5 - 1e-9) << "shot " << i;
        EXPECT_LE(gap, 0.5 + kFrame + 1e-9) << "shot " << i;
    }
}

// Stopping after the second shot fires no third; the balls already fired stay.
TEST_F(SmileyCannonControllerTest, StopAfterTheSecondShotFiresNoMore) {
    SmileyCannonController* controller = LoadBattery(3);
    controller->StartAlternateShooting();
    Look();
    while (shots.size() < 2)
        RunAndLook(kFrame);
    controller->StopAlternateShooting();
    RunAndLook(3.0);
    EXPECT_EQ(Cannons(shots), (std::vector<int>{0, 1}));
    EXPECT_EQ(PlacedBalls().size(), 2u);
}

// Starting again within 0.5 s of a stop adds a routine while the first one still waits: when the
// first wakes it finds the flag set again and carries on in its own order.
TEST_F(SmileyCannonControllerTest, RestartWithinTheDelayLeavesBothRoutinesFiring) {
    SmileyCannonController* controller = LoadBattery(3);
    controller->StartAlternateShooting();  // A: 0 at 0.0, 1 at 0.5, then waits until 1.0
    Look();
    RunAndLook(0.6);
    controller->StopAlternateShooting();
    RunAndLook(0.2);
    controller->StartAlternateShooting();  // B: 0 at 0.8, 1 at 1.3, 2 at 1.8
    Look();
    RunAndLook(1.15);  // until about 1.95
    // A resumes at 1.0 with cannon 2 and 1.5 with cannon 0; B fires in between.
    EXPECT_EQ(Cannons(shots), (std::vector<int>{0, 1, 0, 2, 1, 0, 2}));
}

// Burst fire: every cannon in the same frame, every 0.5 s; the toggles start a routine only from
// idle, for either kind of fire.
TEST_F(SmileyCannonControllerTest, BurstAndTogglesStartOnlyFromIdle) {
    struct Case {
        const char* name;
        void (SmileyCannonController::*start)();
        void (SmileyCannonController::*stop)();
        void (SmileyCannonController::*toggle)();
        size_t ballsPerStep;
    };
    for (const Case& c : {Case{"alternate", &SmileyCannonController::StartAlternateShooting,
                               &SmileyCannonController::StopAlternateShooting,
                               &SmileyCannonController::ToggleAlternateShooting, 1},
                          Case{"burst", &SmileyCannonController::StartBrustShooting,
                               &SmileyCannonController::StopBrustShooting,
                               &SmileyCannonController::ToggleBrustShooting, 3}}) {
        SCOPED_TRACE(c.name);
        shots.clear();
        SmileyCannonController* controller = LoadBattery(3);
        (controller->*c.start)();
        Look();
        RunAndLook(1.2);  // steps at 0, 0.5, 1.0
        ASSERT_EQ(shots.size(), 3 * c.ballsPerStep);
        for (size_t i = 0; i < shots.size(); i += c.ballsPerStep) {
            for (size_t j = 1; j < c.ballsPerStep; ++j)
                EXPECT_EQ(shots[i + j].time, shots[i].time);  // a burst is one frame
        }
        (controller->*c.stop)();
        RunAndLook(1.0);
        EXPECT_EQ(shots.size(), 3 * c.ballsPerStep);

        (controller->*c.toggle)();  // idle: starts, firing at once
        Look();
        EXPECT_EQ(shots.size(), 4 * c.ballsPerStep);
        RunAndLook(0.2);
        (controller->*c.toggle)();  // firing: stops
        (controller->*c.toggle)();  // idle again: one more routine, at once
        Look();
        EXPECT_EQ(shots.size(), 5 * c.ballsPerStep);
        RunAndLook(0.55);  // both routines fire once more
        EXPECT_EQ(shots.size(), 7 * c.ballsPerStep);
        (controller->*c.toggle)();
        RunAndLook(1.0);
        EXPECT_EQ(shots.size(), 7 * c.ballsPerStep);
    }
}

// A ball appears at its cannon's world position, unturned, at the scene's top level, moving at
// 700 / 10 kg along the muzzle's forward axis, and is removed 10 s after it appeared.
TEST_F(SmileyCannonControllerTest, BallIsLaunchedAlongTheMuzzleAndRemovedTenSecondsLater) {
    SmileyCannonController* controller = LoadBattery(3);
    GameObject* cannon = GameObject::Find("Battery/Cannon1");
    GameObject* muzzle = GameObject::Find("Battery/Cannon1/Muzzle");
    muzzle->transform()->SetLocalEulerAngles({-20, 10, 0});
    const glm::vec3 direction = muzzle->transform()->forward();
    controller->StartBrustShooting();
    controller->StopBrustShooting();
    std::vector<SmileyCannonBall*> balls = PlacedBalls();
    ASSERT_EQ(balls.size(), 3u);
    dw::Ref<GameObject> ball;
    for (SmileyCannonBall* b : balls) {
        if (std::abs(b->transform()->position().x - 110.0f) < 1.0f)
            ball = b->gameObject();
    }
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->transform()->parent(), nullptr);
    const glm::vec3 offset = ball->transform()->position() - cannon->transform()->position();
    EXPECT_LT(glm::length(offset), 1e-4f);
    const glm::quat rotation = ball->transform()->rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);

    RunFrames(1);
    const glm::vec3 velocity = ball->GetComponent<dw::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(velocity), 70.0f, 1e-2f);
    EXPECT_GT(glm::dot(glm::normalize(velocity), direction), 0.99999f);

    RunSeconds(9.9);
    EXPECT_TRUE(ball);
    RunSeconds(0.1 + 2 * kFrame);
    EXPECT_FALSE(ball);
    EXPECT_TRUE(PlacedBalls().empty());
}

// The alternate order names cannons 0 to 2: a battery of two skips the shots of the missing third
// with a warning instead of reading past its list, and keeps its rhythm.
TEST_F(SmileyCannonControllerTest, SmallBatterySkipsTheShotsItHasNoCannonFor) {
    SmileyCannonController* controller = LoadBattery(2);
    controller->StartAlternateShooting();
    Look();
    RunAndLook(2.7);  // steps at 0, 0.5, ... 2.5: cannons 0, 1, -, 0, -, 1
    controller->StopAlternateShooting();
    EXPECT_EQ(Cannons(shots), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(log->Count(dw::LogLevel::Warning, "no cannon at index 2"), 2);
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
