#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/CrashPress.h"
#include "game/GameTypes.h"
#include "game/hurdles/HydraulicPresser.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;

class HydraulicPresserControllerTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameTypes();
    }

    // A zone "Zone" whose controller (force mode `forceMode`) drives `presses` presses of `units`
    // units each, named Zone/PressP/UnitU; every unit starts on the sine with speed 3, force mode
    // Force, idle, with the curve `curve`; its body ignores gravity and moves freely. "Stray" is a
    // unit that belongs to no press.
    void LoadZone(int presses, int units, const std::string& forceMode, const std::string& curve) {
        const std::string unitFields = R"("forceMode": "Force", "speed": 3, "useCurve": false,
          "startForce": false, "axis": [0, -1, 0], "strokeLength": 0.5, "curve": )" +
                                       curve;
        auto unit = [&](const std::string& id, const std::string& name) {
            return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "components": [
              {"type": "Rigidbody", "fields": {"mass": 500, "useGravity": false}},
              {"type": "CrashPress", "fields": {)" +
                   unitFields + "}}]}";
        };
        std::string pressRefs, pressObjects;
        for (int p = 0; p < presses; ++p) {
            std::string unitRefs, unitObjects;
            for (int u = 0; u < units; ++u) {
                const std::string id = "u" + std::to_string(p) + std::to_string(u);
                unitRefs +=
                    (u ? ", " : "") + std::string(R"({"ref": ")") + id + R"(", "component": "CrashPress"})";
                unitObjects += (u ? ", " : "") + unit(id, "Unit" + std::to_string(u));
            }
            const std::string id = "p" + std::to_string(p);
            pressRefs +=
                (p ? ", " : "") + std::string(R"({"ref": ")") + id + R"(", "component": "HydraulicPresser"})";
            pressObjects += (p ? ", " : "") + std::string(R"({"id": ")") + id + R"(", "name": "Press)" +
                            std::to_string(p) + R"(", "components": [{"type": "HydraulicPresser", "fields":
              {"_crashPresses": [)" +
                            unitRefs + "]}}], \"children\": [" + unitObjects + "]}";
        }
        WriteContent("Scenes/Zone.json", R"({"kind": "scene", "objects": [
          {"name": "Zone", "components": [{"type": "HydraulicPresserController", "fields": {
            "hydraulicPressers": [)" + pressRefs +
                                             R"(], "forceMode": ")" + forceMode + R"("}}],
           "children": [)" + pressObjects + "]}, " +
                                             unit("stray", "Stray") + "]}");
        engine->scenes().SetBuildList({"Zone"});
        ASSERT_TRUE(engine->scenes().LoadScene("Zone"));
    }

    static HydraulicPresserController* Controller() {
        return GameObject::Find("Zone")->GetComponent<HydraulicPresserController>();
    }
    static dw::CrashPress* Unit(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<dw::CrashPress>() : nullptr;
    }
};

constexpr const char* kRamp =
    R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, {"time": 100, "value": 100, "inTangent": 1, "outTangent": 0}]})";

// Every unit of every press takes the controller's force mode, speed 0.01, the curve and pressing;
// a unit outside the presses is left alone, and starting again changes nothing. Until then the
// units lie still.
TEST_F(HydraulicPresserControllerTest, StartConfiguresEveryUnitOfEveryPress) {
    struct Case {
        int presses, units;
        const char* forceMode;
        dw::ForceMode expected;
    };
    for (const Case& c : {Case{3, 2, "Impulse", dw::ForceMode::Impulse},
                          Case{1, 3, "VelocityChange", dw::ForceMode::VelocityChange},
                          Case{2, 1, "Acceleration", dw::ForceMode::Acceleration}}) {
        SCOPED_TRACE(std::to_string(c.presses) + " presses of " + std::to_string(c.units));
        LoadZone(c.presses, c.units, c.forceMode, kRamp);
        RunSeconds(0.5);
        for (int p = 0; p < c.presses; ++p) {
            for (int u = 0; u < c.units; ++u) {
                dw::CrashPress* unit = Unit("Zone/Press" + std::to_string(p) + "/Unit" + std::to_string(u));
                EXPECT_FALSE(unit->startForce);
                EXPECT_EQ(unit->GetComponent<dw::Rigidbody>()->velocity(), glm::vec3(0.0f));
            }
        }
        for (int round = 0; round < 2; ++round) {
            Controller()->StartPressers();
            int configured = 0;
            for (int p = 0; p < c.presses; ++p) {
                for (int u = 0; u < c.units; ++u) {
                    dw::CrashPress* unit =
                        Unit("Zone/Press" + std::to_string(p) + "/Unit" + std::to_string(u));
                    ASSERT_NE(unit, nullptr);
                    EXPECT_EQ(unit->forceMode, c.expected);
                    EXPECT_FLOAT_EQ(unit->speed, 0.01f);
                    EXPECT_TRUE(unit->useCurve);
                    EXPECT_TRUE(unit->startForce);
                    ++configured;
                }
            }
            EXPECT_EQ(configured, c.presses * c.units);
            dw::CrashPress* stray = Unit("Stray");
            EXPECT_EQ(stray->forceMode, dw::ForceMode::Force);
            EXPECT_FLOAT_EQ(stray->speed, 3.0f);
            EXPECT_FALSE(stray->useCurve);
            EXPECT_FALSE(stray->startForce);
        }
    }
}

// A zone without presses starts nothing and logs nothing.
TEST_F(HydraulicPresserControllerTest, EmptyPressListDoesNothing) {
    LoadZone(0, 0, "Impulse", kRamp);
    const int lines = static_cast<int>(log->entries().size());
    Controller()->StartPressers();
    RunSeconds(0.5);
    EXPECT_EQ(static_cast<int>(log->entries().size()), lines);
    EXPECT_FALSE(Unit("Stray")->startForce);
    EXPECT_EQ(Unit("Stray")->GetComponent<dw::Rigidbody>()->velocity(), glm::vec3(0.0f));
}

// On the curve the speed has no say: two units whose speeds differ wildly gain the same
// velocity, step by step the curve at the step's time × stroke, and not the sine of time × speed.
TEST_F(HydraulicPresserControllerTest, OnTheCurveTheSpeedHasNoEffect) {
    LoadZone(1, 2, "VelocityChange", kRamp);
    RunSeconds(1.0);  // off the curve's zero
    Controller()->StartPressers();
    dw::CrashPress* slow = Unit("Zone/Press0/Unit0");
    dw::CrashPress* fast = Unit("Zone/Press0/Unit1");
    fast->speed = 40.0f;
    float expected = 0.0f, sine = 0.0f;
    double lastStep = dw::Time::fixedTime();
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        if (dw::Time::fixedTime() == lastStep)
            continue;
        lastStep = dw::Time::fixedTime();
        const float t = static_cast<float>(lastStep);
        expected += slow->curve.Evaluate(t) * 0.5f;
        sine += std::sin(t * 0.01f) * 0.5f;
    }
    const float vSlow = -slow->GetComponent<dw::Rigidbody>()->velocity().y;  // the axis points down
    const float vFast = -fast->GetComponent<dw::Rigidbody>()->velocity().y;
    EXPECT_NEAR(vSlow, expected, 0.05f);
    EXPECT_NEAR(vFast, vSlow, 1e-4f);
    EXPECT_GT(std::abs(vSlow - sine), 10.0f);
}

// A press or unit that was removed from the scene is skipped with a warning; the rest still start.
TEST_F(HydraulicPresserControllerTest, RemovedPressesAndUnitsAreSkipped) {
    LoadZone(3, 2, "Impulse", kRamp);
    dw::Object::DestroyImmediate(GameObject::Find("Zone/Press0/Unit1"));
    dw::Object::DestroyImmediate(GameObject::Find("Zone/Press1"));
    Controller()->StartPressers();
    EXPECT_TRUE(Unit("Zone/Press0/Unit0")->startForce);
    EXPECT_TRUE(Unit("Zone/Press2/Unit0")->startForce);
    EXPECT_TRUE(Unit("Zone/Press2/Unit1")->startForce);
    EXPECT_EQ(log->Count(dw::LogLevel::Warning, "a crash-press unit is missing"), 1);
    EXPECT_EQ(log->Count(dw::LogLevel::Warning, "a press is missing"), 1);
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
