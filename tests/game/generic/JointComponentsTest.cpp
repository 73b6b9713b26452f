#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/generic/BreakableJointComponent.h"
#include "game/generic/ConfigurableJointComponent.h"
#include "game/generic/JointBreakLog.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

using dw::GameObject;
using M = dw::ConfigurableJointMotion;

struct Ranges {
    float xLower, xUpper, yLower, yUpper, zLower, zUpper;
};

// Keeps the forces of the joint breaks its object sees.
class BreakRecorder : public dw::Behaviour {
public:
    std::vector<float> forces;
    void OnJointBreak(float force) override { forces.push_back(force); }
};

// The signed angle in degrees of `q` about the unit `axis`, for rotations about that axis alone.
float Twist(const glm::quat& q, const glm::vec3& axis) {
    float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    return angle > 180.0f ? angle - 360.0f : (angle < -180.0f ? angle + 360.0f : angle);
}

class JointComponentsTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Props"});
    }

    // Loads a scene with a 1 × 0.2 × 2 m gate of 5 kg at (0, 1, 0) carrying a configurable joint
    // component with `ranges`; `connected` adds a 20 kg block at (0, 3, 0) as its connected body.
    GameObject* LoadGate(const Ranges& r, bool connected, const std::string& anchor = "[0, 0, 0]") {
        std::string fields = R"("xLower": )" + std::to_string(r.xLower) + R"(, "xUpper": )" +
                             std::to_string(r.xUpper) + R"(, "yLower": )" + std::to_string(r.yLower) +
                             R"(, "yUpper": )" + std::to_string(r.yUpper) + R"(, "zLower": )" +
                             std::to_string(r.zLower) + R"(, "zUpper": )" + std::to_string(r.zUpper) +
                             R"(, "anchor": )" + anchor + R"(, "connectedAnchor": [0, -2, 0])";
        if (connected)
            fields += R"(, "connectedBody": {"ref": "block", "component": "Rigidbody"})";
        std::string block = connected ? R"({"id": "block", "name": "Block",
              "transform": {"localPosition": [0, 3, 0]},
              "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
                             {"type": "Rigidbody", "fields": {"mass": 20}}]},)"
                                      : "";
        WriteContent("Scenes/Props.json", R"({"kind": "scene", "objects": [)" + block + R"(
            {"name": "Gate", "transform": {"localPosition": [0, 1, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [1, 0.2, 2]}},
                            {"type": "Rigidbody", "fields": {"mass": 5}},
                            {"type": "ConfigurableJointComponent", "fields": {)" +
                                              fields + "}}]}]}");
        EXPECT_TRUE(engine->scenes().LoadScene("Props"));
        return GameObject::Find("Gate");
    }
    // Frames of exactly one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->RunFrame(dw::Time::fixedDeltaTime());
    }
};

TEST_F(JointComponentsTest, FirstFrameTurnsToTheMiddleOfTheRangesAndLimitsHalfOfEach) {
    struct Case {
        Ranges ranges;
        glm::vec3 startEuler;
        float lowX, highX, y, z;
    };
    const Case cases[] = {
        {{-30, 30, 0, 0, -10, 50}, {0, 0, 20}, -30, 30, 0, 30},
        {{-90, 0, -20, 40, 0, 0}, {-45, 10, 0}, -45, 45, 30, 0},
        {{0, 0, -180, 180, -60, 0}, {0, 0, -30}, 0, 0, 180, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "start " << c.startEuler.x << ", " << c.startEuler.y << ", " << c.startEuler.z);
        GameObject* gate = LoadGate(c.ranges, false);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->GetComponent<dw::ConfigurableJoint>(), nullptr);  // nothing before the first frame
        Step();
        auto* joint = gate->GetComponent<dw::ConfigurableJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_NEAR(std::abs(glm::dot(gate->transform()->localRotation(), dw::QuatFromEuler(c.startEuler))),
                    1.0f, 1e-4f);
        EXPECT_EQ(joint->xMotion(), M::Locked);
        EXPECT_EQ(joint->yMotion(), M::Locked);
        EXPECT_EQ(joint->zMotion(), M::Locked);
        EXPECT_EQ(joint->angularXMotion(), M::Limited);
        EXPECT_EQ(joint->angularYMotion(), M::Limited);
        EXPECT_EQ(joint->angularZMotion(), M::Limited);
        EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, c.lowX);
        EXPECT_FLOAT_EQ(joint->highAngularXLimit().limit, c.highX);
        EXPECT_FLOAT_EQ(joint->angularYLimit().limit, c.y);
        EXPECT_FLOAT_EQ(joint->angularZLimit().limit, c.z);
        for (const dw::SoftJointLimit* limit : {&joint->lowAngularXLimit(), &joint->highAngularXLimit(),
                                                &joint->angularYLimit(), &joint->angularZLimit()}) {
            EXPECT_EQ(limit->bounciness, 0.0f);
            EXPECT_EQ(limit->contactDistance, 0.0f);
        }
        EXPECT_EQ(joint->connectedBody(), nullptr);
    }
}

// Driven hard about one of its own axes, the gate stops at the ends of that range measured from
// the orientation it had before the first frame; the axis whose range is empty does not turn.
TEST_F(JointComponentsTest, GateTurnsThroughItsRangesFromThePreStartOrientationAndNoFurther) {
    struct Case {
        const char* name;
        glm::vec3 axis;
        float lowest, highest;
    };
    const Case cases[] = {
        {"z", {0, 0, 1}, -10, 50},
        {"x", {1, 0, 0}, -30, 30},
        {"y", {0, 1, 0}, 0, 0},
    };
    const Ranges ranges{-30, 30, 0, 0, -10, 50};
    const glm::quat rest = dw::QuatFromEuler({0, 0, 20});
    ASSERT_NEAR(Twist(rest, {0, 0, 1}), 20.0f, 1e-3f);  // the helper reads angles the Euler way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* gate = LoadGate(ranges, false);
        Step();
        auto* body = gate->GetComponent<dw::Rigidbody>();
        // An angle from the pre-start orientation about the axis: the rest pose about z is the
        // 20° turn itself; about x and y the turn is measured in the gate's rest frame.
        auto angle = [&] {
            glm::quat q = gate->transform()->rotation();
            return c.axis.z > 0 ? Twist(q, c.axis) : Twist(glm::inverse(rest) * q, c.axis);
        };
        float lowest = 1e9f, highest = -1e9f, drift = 0.0f;
        for (int i = 0; i < 200; ++i) {
            float direction = i < 100 ? 1.0f : -1.0f;
            body->AddRelativeTorque(c.axis * (direction * 60.0f), dw::ForceMode::Acceleration);
            Step();
            lowest = std::min(lowest, angle());
            highest = std::max(highest, angle());
            drift = std::max(drift, glm::distance(gate->transform()->position(), glm::vec3(0, 1, 0)));
        }
        EXPECT_NEAR(highest, c.highest, 3.0f);
        EXPECT_NEAR(lowest, c.lowest, 3.0f);
        EXPECT_LT(drift, 0.02f);  // pinned where it stood
    }
}

// Without a connected body the gate hangs on the world; with one it rides along with it.
TEST_F(JointComponentsTest, GateIsHeldToTheWorldOrToItsConnectedBody) {
    struct Case {
        bool connected;
        float expectedDrop;
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.connected ? "connected" : "world");
        GameObject* gate = LoadGate({-30, 30, -30, 30, -30, 30}, c.connected);
        Step();
        auto* joint = gate->GetComponent<dw::ConfigurableJoint>();
        GameObject* block = GameObject::Find("Block");
        EXPECT_EQ(joint->connectedBody(), c.connected ? block->GetComponent<dw::Rigidbody>() : nullptr);
        EXPECT_EQ(joint->anchor(), glm::vec3(0));
        Step(24);  // about half a second of free fall for the block: 1.2 m
        float drop = 1.0f - gate->transform()->position().y;
        if (c.connected) {
            float blockDrop = 3.0f - block->transform()->position().y;
            EXPECT_GT(blockDrop, 0.5f);
            EXPECT_NEAR(drop, blockDrop, 0.05f);
        } else {
            EXPECT_NEAR(drop, c.expectedDrop, 0.01f);
        }
    }
}

TEST_F(JointComponentsTest, BreakForceIsWrittenInWholeNewtons) {
    struct Case {
        float force;
        const char* written;
    };
    GameObject* owner = Make("Barrier");
    for (const Case c : {Case{812.7f, "813"}, Case{812.5f, "813"}, Case{812.4f, "812"}, Case{0.3f, "0"},
                         Case{1.5e6f, "1500000"}}) {
        EXPECT_EQ(JointBreakLog::Line("#Tegrin BJC a joint has just been broken!, force: ", c.force, *owner),
                  std::string("#Tegrin BJC a joint has just been broken!, force: ") + c.written +
                      " of GO  Barrier");
    }
}

// A 10 kg weight hangs on a locked joint with a 50 N break force: gravity breaks it in the first
// step, and the prop's component reports the force the joint reported.
TEST_F(JointComponentsTest, BrokenJointIsReportedByEitherComponent) {
    struct Case {
        bool configurable;
        const char* prefix;
    };
    for (const Case c : {Case{true, "#Tegrin CJC a joint has just been broken!, force: "},
                         Case{false, "#Tegrin BJC a joint has just been broken!, force: "}}) {
        SCOPED_TRACE(c.prefix);
        log->Clear();
        GameObject* weight = Make(c.configurable ? "SwingWeight" : "PlainWeight");
        weight->transform()->SetPosition({0, 2, 0});
        weight->AddComponent<dw::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        weight->AddComponent<dw::Rigidbody>()->SetMass(10);
        auto* recorder = weight->AddComponent<BreakRecorder>();
        if (c.configurable) {
            weight->AddComponent<ConfigurableJointComponent>();
            Step();  // the component adds its joint; it has no break force of its own
            weight->GetComponent<dw::ConfigurableJoint>()->SetBreakForce(50);
        } else {
            auto* hold = weight->AddComponent<dw::ConfigurableJoint>();
            hold->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked);
            hold->SetBreakForce(50);
            weight->AddComponent<BreakableJointComponent>();
        }
        Step(5);
        ASSERT_EQ(recorder->forces.size(), 1u);
        EXPECT_GT(recorder->forces[0], 50.0f);
        std::string line = JointBreakLog::Line(c.prefix, recorder->forces[0], *weight);
        EXPECT_EQ(log->Count(dw::LogLevel::Info, line), 1) << line;
        EXPECT_EQ(log->Count(dw::LogLevel::Info, "a joint has just been broken!"), 1);
        EXPECT_EQ(weight->GetComponent<dw::ConfigurableJoint>(), nullptr);
        dw::Object::DestroyImmediate(weight);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
