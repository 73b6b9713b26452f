#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/Tilt.h"
#include "engine/vehiclekit/DrivingInput.h"
#include "engine/vehiclekit/KitSettings.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Tilt readings fed in as the web build's device orientation feeds them (a desktop has no
// accelerometer of its own).
class TiltSteeringTest : public EngineFixture {
protected:
    void TearDown() override {
        Tilt::Reset();
        KitSettings::Instance().Reset();
        EngineFixture::TearDown();
    }
    // The reading of a phone held upright and turned by `degrees` (right side lowered).
    static glm::vec3 TurnedBy(float degrees) {
        const float r = glm::radians(degrees);
        return {-std::sin(r) * 9.81f, std::cos(r) * 9.81f, 0.0f};
    }
};

TEST_F(TiltSteeringTest, TheDevicesTurnFromItsCalibratedRestSteersPastASmallDeadZone) {
    struct Case {
        bool enabled;
        float zero;     // calibrated rest, degrees
        float degrees;  // the turn now
        float steer;
    } cases[] = {
        {true, 0.0f, 0.0f, 0.0f},
        {true, 0.0f, 1.5f, 0.0f},                                // inside the 2 degree dead zone
        {true, 0.0f, 25.0f, 1.0f},                               // full lock at 25 degrees
        {true, 0.0f, 60.0f, 1.0f},                               // and no further
        {true, 0.0f, -13.5f, -(13.5f - 2.0f) / (25.0f - 2.0f)},  // part way left
        {true, 10.0f, 10.0f, 0.0f},                              // held turned at rest, calibrated
        {true, 10.0f, 35.0f, 1.0f},
        {true, 170.0f, -170.0f, (20.0f - 2.0f) / 23.0f},  // across the half turn
        {false, 0.0f, 25.0f, 0.0f},                       // tilt steering off
    };
    EXPECT_FALSE(Tilt::Available()) << "no accelerometer on this machine";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        KitSettings::Instance().tiltSteeringEnabled = c.enabled;
        KitSettings::Instance().tiltZeroDegrees = c.zero;
        Tilt::Feed(TurnedBy(c.degrees));
        EXPECT_TRUE(Tilt::Available());
        EXPECT_NEAR(DrivingInput::FromDevices().steer, c.steer, 1e-4f);
    }
}

TEST_F(TiltSteeringTest, TheBrowsersDeviceOrientationGivesTheSameTurn) {
    struct Case {
        float beta, gamma, roll;
    } cases[] = {
        {90.0f, 0.0f, 0.0f},     // upright
        {90.0f, 30.0f, 0.0f},    // upright and turned about its long side: no roll of the screen
        {60.0f, 0.0f, 0.0f},     // leaned back
        {0.0f, 0.0f, 0.0f},      // flat on a table: no way is down on the screen
        {-90.0f, 0.0f, 180.0f},  // upside down
        {70.0f, 90.0f, 20.0f},   // on its side the browser's beta is the turn: right side lowered
        {110.0f, 90.0f, -20.0f},
    };
    for (const Case& c : cases) {
        Tilt::FeedDeviceOrientation(c.beta, c.gamma);
        const float roll = Tilt::RollDegrees();
        EXPECT_NEAR(c.roll == 180.0f ? std::fabs(roll) : roll, c.roll, 1e-3f) << c.beta << " " << c.gamma;
    }
}

}  // namespace
}  // namespace dw::test
