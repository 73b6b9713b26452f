#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;

// The prop templates as the sandbox scene places them: they build at the first frame, stand on
// their own under gravity, and react to being hit the way each is meant to.
class PropSandboxTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"PropSandbox"});
        ASSERT_TRUE(engine->scenes().LoadScene("PropSandbox"));
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->RunFrame(dw::Time::fixedDeltaTime());
    }
    // A box of `mass` kg sliding at `speed` m/s along +z from `from`, without gravity.
    GameObject* Ram(const glm::vec3& from, float speed, float mass) {
        GameObject* ram = Make("Ram");
        ram->transform()->SetPosition(from);
        ram->AddComponent<dw::BoxCollider>()->SetSize({1, 0.6f, 1});
        auto* body = ram->AddComponent<dw::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, speed});
        return ram;
    }
    static float Yaw(GameObject* go) {
        glm::vec3 right = go->transform()->right();
        return glm::degrees(std::atan2(-right.z, right.x));
    }
};

TEST_F(PropSandboxTest, PropsBuildAtTheFirstFrameAndStandUnderGravity) {
    Step();
    GameObject* board = GameObject::Find("SwingingBarrier/Board");
    GameObject* arm = GameObject::Find("TurningBarrier/Arm");
    GameObject* plank = GameObject::Find("BreakawayGate/Plank");
    ASSERT_NE(board->GetComponent<dw::ConfigurableJoint>(), nullptr);
    ASSERT_NE(arm->GetComponent<dw::ConfigurableJoint>(), nullptr);
    EXPECT_EQ(GameObject::Find("SoftCube")->GetComponentsInChildren<dw::SpringJoint>().size(), 16u);
    EXPECT_EQ(GameObject::Find("SoftCube")->GetComponentsInChildren<dw::LineRenderer>().size(), 16u);
    EXPECT_EQ(GameObject::Find("SoftStar")->GetComponentsInChildren<dw::SpringJoint>().size(), 6u);
    const glm::vec3 boardAt = board->transform()->position(), armAt = arm->transform()->position(),
                    plankAt = plank->transform()->position();
    const float cubeTop = GameObject::Find("SoftCube/G")->transform()->position().y;
    Step(150);
    EXPECT_LT(glm::distance(board->transform()->position(), boardAt), 0.02f);
    EXPECT_LT(glm::distance(arm->transform()->position(), armAt), 0.02f);
    EXPECT_LT(glm::distance(plank->transform()->position(), plankAt), 0.02f);
    EXPECT_NE(plank->GetComponent<dw::ConfigurableJoint>(), nullptr);  // its own weight does not break it
    EXPECT_GT(GameObject::Find("SoftCube/G")->transform()->position().y, cubeTop - 0.3f);  // sags, stands
}

TEST_F(PropSandboxTest, RammedGatePlankBreaksFreeAndIsReported) {
    Step();
    GameObject* plank = GameObject::Find("BreakawayGate/Plank");
    Ram(plank->transform()->position() - glm::vec3(0, 0, 3), 12, 400);
    Step(40);
    EXPECT_EQ(plank->GetComponent<dw::ConfigurableJoint>(), nullptr);
    EXPECT_EQ(log->Count(dw::LogLevel::Info, "#Tegrin BJC a joint has just been broken!, force: "), 1);
    EXPECT_EQ(log->Count(dw::LogLevel::Info, " of GO  Plank"), 1);
    EXPECT_GT(plank->transform()->position().z, 5.5f);  // carried off by the ram
}

// The arm turns aside when rammed at its free end, no further than 75° from where it started.
TEST_F(PropSandboxTest, RammedBoomArmTurnsAsideWithinItsRange) {
    Step();
    GameObject* arm = GameObject::Find("TurningBarrier/Arm");
    const glm::vec3 pivot = arm->transform()->TransformPoint({-1.75f, 0, 0});
    Ram(arm->transform()->TransformPoint({1.2f, 0, 0}) - glm::vec3(0, 0, 2), 4, 150);
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, std::abs(Yaw(arm)));
    }
    EXPECT_GT(widest, 60.0f);
    EXPECT_LT(widest, 78.0f);
    EXPECT_LT(glm::distance(arm->transform()->TransformPoint({-1.75f, 0, 0}), pivot), 0.05f);
    EXPECT_EQ(log->Count(dw::LogLevel::Info, "a joint has just been broken!"), 0);
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
