#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "tests/game/vehicles/ShowRoomFixture.h"

namespace Velmora::Dentwork::Vehicles::test {
namespace {

/// The angle between two rotations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

/// The rotation by `yaw` degrees about the vertical axis.
glm::quat Yaw(float yaw) {
    return dw::QuatFromEuler({0.0f, yaw, 0.0f});
}

class ShowRoomVehicleTest : public ShowRoomFixture {
protected:
    void SetUp() override {
        ShowRoomFixture::SetUp();
        LoadShowRoom({true, false});
    }
    float Now() const { return static_cast<float>(dw::Time::time()); }
};

// One drive-in on the fixed clock, frame by frame: waiting at point 0, driving from point 1 to point 3
// with the body tilted and facing the path, turning into the display pose from eased progress 0.79,
// then levelling the body and releasing the vehicle view's buttons 2.25 s after the drive began.
TEST_F(ShowRoomVehicleTest, DriveInFollowsTheShowroomTimeline) {
    Core::ShowRoomVehicle* model = Model(0);
    dw::Transform* body = model->transform();
    dw::Transform* pivot = ModelPart(0, "Pivot");
    dw::Transform* frontLeft = ModelPart(0, "FL");
    dw::Transform* rearLeft = ModelPart(0, "RL");
    const glm::quat tilt = dw::QuatFromEuler({1.24f, 0.0f, 0.0f});
    const glm::quat steered = Yaw(25.0f);
    const float followTime = Vehicles()->splineFollowTime();
    ASSERT_FLOAT_EQ(followTime, 2.25f);
    // Eased progress 1 - (1 - t)^2 reaches 0.79 at this share of the drive.
    const float poseTurnAt = (1.0f - std::sqrt(0.21f)) * followTime;

    Vehicles()->ToggleSelectedShowVehicle();
    const float shownAt = Now();
    EXPECT_TRUE(model->gameObject()->activeInHierarchy());
    EXPECT_EQ(body->position(), path[0]);

    float driveStart = -1, released = -1;
    float closestToEndControls = std::numeric_limits<float>::max();
    glm::vec3 firstDrivePosition{};
    while (Now() - shownAt < 0.5f + followTime + 0.5f) {
        RunFrames(1);
        const float t = Now() - shownAt;
        if (driveStart < 0 && body->position() != path[0]) {
            driveStart = t;
            firstDrivePosition = body->position();
        }
        if (driveStart < 0) {
            EXPECT_EQ(body->position(), path[0]) << "at " << t;
            continue;
        }
        const float drive = t - driveStart;  // seconds since the first driving step
        closestToEndControls = std::min({closestToEndControls, glm::distance(body->position(), path[0]),
                                         glm::distance(body->position(), path[4])});
        if (released < 0 && ButtonsReleased()) {
            released = t;
            HoldButtons();  // so that a second release would show
        }
        EXPECT_LT(AngleBetween(rearLeft->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f) << "at " << drive;
        if (drive < poseTurnAt - 0.03f) {
            EXPECT_LT(AngleBetween(pivot->localRotation(), tilt), 1e-3f) << "at " << drive;
            EXPECT_LT(AngleBetween(frontLeft->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f)
                << "at " << drive;
            glm::vec3 forward = body->forward();
            EXPECT_GT(glm::dot(forward, glm::normalize(path[2] - path[1])) +
                          glm::dot(forward, glm::normalize(path[3] - path[2])),
                      0.5f)
                << "faces the direction of travel at " << drive;
        } else if (drive > poseTurnAt + 0.03f && drive < followTime - 0.05f) {
            EXPECT_GT(AngleBetween(frontLeft->localRotation(), glm::quat(1, 0, 0, 0)), 0.5f)
                << "at " << drive;
        }
    }
    ASSERT_GE(driveStart, 0.0f) << "the model never moved";
    // The delayed start fires in the tween pass of the frame that reaches 0.5 s; the path's first step
    // comes on the frame after.
    EXPECT_GE(driveStart, 0.5f);
    EXPECT_LE(driveStart, 0.5f + 2.5f / 60.0f);
    EXPECT_LT(glm::distance(firstDrivePosition, path[1]), 0.5f);
    EXPECT_GT(closestToEndControls, 3.0f) << "the drive passed an end control";
    EXPECT_NEAR(released - 0.5f, followTime, 1.5f / 60.0f)
        << "the buttons come back 2.25 s after the drive starts";
    EXPECT_FALSE(ButtonsReleased()) << "the buttons are released once";

    // At rest in the display pose: at point 3, turned to -132.5 degrees, front wheels steered, body level.
    EXPECT_LT(glm::distance(body->position(), path[3]), 1e-3f);
    EXPECT_LT(AngleBetween(body->rotation(), Yaw(-132.5f)), 0.5f);
    EXPECT_LT(AngleBetween(frontLeft->localRotation(), steered), 0.5f);
    EXPECT_LT(AngleBetween(ModelPart(0, "FR")->localRotation(), steered), 0.5f);
    EXPECT_LT(AngleBetween(pivot->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

// Browsing away in the middle of a drive hides the model for good: it neither drives on while hidden
// nor releases the buttons during the next model's drive-in.
TEST_F(ShowRoomVehicleTest, AHiddenModelStopsItsDrive) {
    Vehicles()->ToggleSelectedShowVehicle();
    RunSeconds(1.0);
    ASSERT_NE(Model(0)->transform()->position(), path[0]);
    Vehicles()->ChangeVehicle(1);
    const float browsedAt = Now();
    RunSeconds(2.0);
    EXPECT_FALSE(Model(0)->gameObject()->activeSelf());
    EXPECT_EQ(Model(0)->transform()->position(), path[0]);
    EXPECT_FALSE(ButtonsReleased()) << "released " << Now() - browsedAt << " s after the browse";
    RunSeconds(1.0);
    EXPECT_TRUE(ButtonsReleased());
    EXPECT_LT(glm::distance(Model(1)->transform()->position(), path[3]), 1e-3f);
}

// A model put back at the start while it waits for its drive never starts it.
TEST_F(ShowRoomVehicleTest, SetAtStartPointCancelsAWaitingDrive) {
    Core::ShowRoomVehicle* model = Model(0);
    model->StartSplineMove(0.5f);
    RunSeconds(0.25);
    model->SetAtStartPoint();
    RunSeconds(3.5);
    EXPECT_FALSE(model->gameObject()->activeSelf());
    EXPECT_EQ(model->transform()->position(), path[0]);
    EXPECT_FALSE(ButtonsReleased());
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::test
