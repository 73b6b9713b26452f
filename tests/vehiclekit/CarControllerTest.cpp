/*
 * Drives the car built by CarFixture over flat ground by overriding its input, and checks speed,
 * braking, steering and ground contact. Each phase sets its own override on the controller and
 * then runs frames for it to act.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

using CarControllerTest = CarFixture;

TEST_F(CarControllerTest, ReachesFiftyWithinFiveSecondsBrakesToAStopAndKnowsWhenAirborne) {
    RunSeconds(1.0);  // settle on the suspension
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_LT(controller->speed(), 1.0f);

    DrivingInput gas;
    gas.gas = 1.0f;
    controller->SetInputOverride(gas);
    double reached = -1;
    // The limit is 300 frames at 60 a second. reached stays -1 if the speed is never passed, and
    // would be 2.0 for a car that passes it at frame index 119.
    for (int frame = 0; frame < 5 * 60 && reached < 0; ++frame) {
        RunFrames(1);
        if (controller->speed() > 50.0f)
            reached = (frame + 1) / 60.0;
    }
    ASSERT_GT(reached, 0) << "speed after 5 s: " << controller->speed();
    EXPECT_FLOAT_EQ(controller->throttleInput(), 1.0f);
    EXPECT_GT(car->transform()->position().z, 10.0f);  // it drove forward, along +z
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.5f);

    DrivingInput brake;
    brake.brake = 1.0f;
    controller->SetInputOverride(brake);
    int brakingFrames = 0;
    // The cap of 240 frames ends the loop for a car that does not stop, which then fails the
    // 180-frame check.
    while (controller->speed() > 1.0f && brakingFrames < 4 * 60) {
        RunFrames(1);
        ++brakingFrames;
    }
    EXPECT_LT(brakingFrames, 3 * 60);  // held at a standstill the brake would start reversing
    controller->SetInputOverride(DrivingInput{});
    RunSeconds(1.0);
    EXPECT_LT(controller->speed(), 1.0f);

    car->transform()->SetPosition(car->transform()->position() + glm::vec3(0, 30, 0));
    RunFrames(3);
    EXPECT_FALSE(controller->isGrounded());
    for (WheelCollider* w : wheels)
        EXPECT_FALSE(w->isGrounded());
}

TEST_F(CarControllerTest, SteeringRightTurnsTowardPlusXAndControlOffIgnoresInput) {
    RunSeconds(0.5);
    DrivingInput turn;
    turn.gas = 1.0f;
    turn.steer = 1.0f;
    controller->SetInputOverride(turn);
    RunSeconds(3.0);
    EXPECT_GT(car->transform()->position().x, 1.0f);

    // The full-gas override is still set, so a throttle of 0 shows that the switch wins over it.
    controller->SetControlEnabled(false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(controller->throttleInput(), 0.0f);
}

}  // namespace
}  // namespace dw::test
