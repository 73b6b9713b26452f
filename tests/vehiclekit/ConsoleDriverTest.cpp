#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/vehiclekit/DrivingLine.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

// Stands in for a finish line: once the car is past `finishZ` it takes control away and freezes
// the car, as a run does at its end; it also keeps the car's largest distance from `laneX` on the
// stretch where the line runs straight along it.
class FinishWatch : public Behaviour {
public:
    CarController* car = nullptr;
    float finishZ = 0.0f, laneFromZ = 0.0f, laneX = 0.0f, widest = 0.0f;
    void FixedUpdate() override {
        const glm::vec3 p = car->transform()->position();
        if (p.z > laneFromZ && p.z < finishZ)
            widest = std::max(widest, std::abs(p.x - laneX));
        if (p.z > finishZ && car->controlEnabled()) {
            car->SetControlEnabled(false);
            car->rigid()->SetIsKinematic(true);
        }
    }
};

class ConsoleDriverTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        CarController::SetPlayerVehicle(controller);
        RunSeconds(0.5);  // settle on the suspension
    }
    // A track object with a line from the car's start through `points` (x, z).
    DrivingLine* Line(std::vector<glm::vec3> points) {
        auto* line = Make("Track")->AddComponent<DrivingLine>();
        line->points = std::move(points);
        return line;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        AutomationConsole console(*engine, out, err);
        return console.Run(in);
    }
    std::ostringstream out, err;
};

// The driver follows a line with a bend in it, pressing only keys, and stops once the run ends.
TEST_F(ConsoleDriverTest, DrivesAlongTheLineUntilTheRunEnds) {
    Line({{0, 0, 0}, {0, 0, 20}, {8, 0, 36}, {8, 0, 70}});
    auto* watch = Make("Finish")->AddComponent<FinishWatch>();
    watch->car = controller;
    watch->finishZ = 70.0f;
    watch->laneFromZ = 48.0f;
    watch->laneX = 8.0f;
    ASSERT_EQ(Run("drive-to-finish 30\n"), 0) << err.str();
    EXPECT_NE(out.str().find("drive-to-finish: finished after"), std::string::npos) << out.str();
    EXPECT_GT(car->transform()->position().z, 70.0f);
    EXPECT_LT(watch->widest, 1.0f) << "the car wandered off the straight after the bend";
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // every key let go
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

// Where the car cannot get on, the failure names the line of the script and where the car stands;
// a run that ends early, a missing line or vehicle and a missing target are failures too.
TEST_F(ConsoleDriverTest, FailuresSayWhereTheCarIs) {
    struct Case {
        const char* name;
        const char* script;
        const char* expected;
        bool wall, line, vehicle;
    };
    const Case cases[] = {
        {"a wall across the line", "wait 0\ndrive-to-finish 4\n",
         "line 2: drive-to-finish: the car got stuck at (", true, true, true},
        {"no line", "drive-to-finish 4\n", "line 1: drive-to-finish: no DrivingLine on a placed track", false,
         false, true},
        {"no vehicle", "drive-into Wall 4\n", "line 1: drive-into: no player vehicle to drive", true, true,
         false},
        {"no target", "drive-into Nope 4\n", "line 1: unknown path \"Nope\"", false, true, true},
        {"bad seconds", "drive-to-finish soon\n", "line 1: ", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        GameObject* wall = nullptr;
        DrivingLine* line = nullptr;
        if (c.wall) {
            wall = Make("Wall");
            wall->transform()->SetPosition({0, 1, 15});
            wall->AddComponent<BoxCollider>()->SetSize({30, 2, 1});
        }
        if (c.line)
            line = Line({{0, 0, 0}, {0, 0, 40}});
        CarController::SetPlayerVehicle(c.vehicle ? controller : nullptr);
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
        if (wall)
            Object::DestroyImmediate(wall);
        if (line)
            Object::DestroyImmediate(line->gameObject());
    }
}

// drive-into steers at an object off to the side and ends at the touch.
TEST_F(ConsoleDriverTest, DrivesIntoAnObjectUntilItTouchesIt) {
    GameObject* block = Make("Block");
    block->transform()->SetPosition({6, 0.5f, 25});
    block->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    ASSERT_EQ(Run("drive-into Block 15\n"), 0) << err.str();
    EXPECT_NE(out.str().find("drive-into: hit Block at"), std::string::npos) << out.str();
    EXPECT_LT(glm::distance(car->transform()->position(), block->transform()->position()), 4.0f);
}

}  // namespace
}  // namespace dw::test
