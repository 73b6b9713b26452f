/*
 * Checks the steering angle reached after holding input for a time at a given speed, and the dead
 * zone of a stick. Each table row is played through a ramp of its own in fixed physics steps, and
 * only the last angle is compared. The inputs of a row run one after another on the same ramp,
 * because it remembers its position between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/vehiclekit/DrivingInput.h"
#include "engine/vehiclekit/SteeringRamp.h"

namespace dw::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step

// One stretch of constant input: held (keys or tilt) goes through the ramp, while stick acts at
// once.
struct Held {
    float held, stick, seconds;
};
struct RampCase {
    const char* what;
    float speedKmh;
    std::vector<Held> inputs;  // in turn
    float angle;               // degrees after them
};

// The defaults: lock 35 / (1 + v / 10) but at least 2.5; ramp-in 0.2 s at a standstill to 1.0 s
// from 60 km/h; ramp-out 0.15 s.
TEST(SteeringRampTest, HeldInputForAWhileAtASpeedGivesTheSteerAngle) {
    // At 30 km/h the lock is 35 / 4 = 8.75 and the ramp-in 0.6 s, half way between 0.2 and 1.0, so
    // 0.3 s gives half of 8.75. At 200 km/h the formula gives 1.67, and the minimum of 2.5
    // applies.
    const RampCase cases[] = {
        {"standstill: full lock after the ramp-in", 0.0f, {{1.0f, 0.0f, 0.2f}}, 35.0f},
        {"standstill: half way after half the ramp-in", 0.0f, {{1.0f, 0.0f, 0.1f}}, 17.5f},
        {"standstill: left mirrors right", 0.0f, {{-1.0f, 0.0f, 1.0f}}, -35.0f},
        {"60 km/h: a tap nudges", 60.0f, {{1.0f, 0.0f, 0.1f}}, 0.5f},
        {"60 km/h: half a second is half the lock", 60.0f, {{1.0f, 0.0f, 0.5f}}, 2.5f},
        {"60 km/h: a held second reaches the lock of 5",
         60.0f,
         {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}},
         5.0f},
        {"30 km/h: the ramp-in is blended by speed", 30.0f, {{1.0f, 0.0f, 0.3f}}, 8.75f * 0.5f},
        {"200 km/h: the lock stops at its least", 200.0f, {{1.0f, 0.0f, 2.0f}}, 2.5f},
        {"let go: straight again after the ramp-out", 0.0f, {{1.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 0.16f}}, 0.0f},
        {"let go: part way back", 0.0f, {{1.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 0.06f}}, 35.0f * 0.6f},
        {"the other way returns first, then ramps in",
         0.0f,
         {{1.0f, 0.0f, 0.4f}, {-1.0f, 0.0f, 0.15f}, {-1.0f, 0.0f, 0.1f}},
         -17.5f},
        {"tilt asks for part of the lock", 0.0f, {{0.4f, 0.0f, 1.0f}}, 14.0f},
        {"60 km/h: a stick is taken at once", 60.0f, {{0.0f, 0.5f, kStep}}, 2.5f},
        {"stick and keys together stop at the lock", 0.0f, {{1.0f, 1.0f, 0.4f}}, 35.0f},
        {"reversing uses the speed's size", -60.0f, {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}}, 5.0f},
        {"a NaN input steers nowhere",
         0.0f,
         {{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0.5f}},
         0.0f},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.what);
        SteeringRamp ramp;
        float angle = 0.0f;
        for (const Held& in : c.inputs) {
            // Rounded and not cut off, as a float quotient may fall just below a whole number and
            // lose a step. The 0.15 s return is 7.5 steps and becomes 8; the spare half step does
            // not start the turn the other way.
            for (int i = 0; i < static_cast<int>(std::lround(in.seconds / kStep)); ++i)
                angle = ramp.Step(in.held, in.stick, c.speedKmh, kStep);
        }
        EXPECT_NEAR(angle, c.angle, 0.01f);
    }
}

TEST(SteeringRampTest, StickDeadZoneReadsZeroInsideAndRescalesTheRest) {
    // Past the dead zone the rest is stretched to the full range: (0.575 - 0.15) / (1 - 0.15) =
    // 0.5. The edge itself, 0.15, still reads 0, and so does NaN.
    struct Case {
        float value, expected;
    } cases[] = {{0.0f, 0.0f},     {0.1f, 0.0f}, {-0.15f, 0.0f}, {0.575f, 0.5f},
                 {-0.575f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(DrivingInput::StickPastDeadZone(c.value, 0.15f), c.expected, 1e-5f) << c.value;
}

}  // namespace
}  // namespace dw::test
