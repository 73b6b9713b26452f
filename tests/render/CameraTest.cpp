/*
 * Checks the camera's projection maths and the choice of the main camera without reading a single
 * pixel. Points go from world to screen and back, and Camera::main is asked again after each
 * change to two cameras.
 */
#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

using CameraTest = RenderFixture;

TEST_F(CameraTest, WorldToScreenAndRayRoundTripWithoutDrawing) {
    Camera* camera = MakeCamera({2, 1, -6}, {2, 1, 0}, Color::Black());
    // The point lies on the viewing axis, 10 units ahead (z from -6 to 4), so it must land
    // mid-screen.
    glm::vec3 centre = camera->WorldToScreenPoint({2, 1, 4});
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";

    glm::vec3 right = camera->WorldToScreenPoint({3, 1, 0});
    EXPECT_GT(right.x, centre.x) << "world +x is screen right for a camera looking along +z";
    EXPECT_LT(camera->WorldToScreenPoint({2, 1, -8}).z, 0) << "behind the camera";

    for (glm::vec3 world : {glm::vec3(2.5f, 1.7f, 3), glm::vec3(-1, -2, 20), glm::vec3(2, 1, 0.5f)}) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        glm::vec3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        // Taking away the part along the ray leaves the sideways distance, which holds only for a
        // unit direction.
        EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0, 1e-3f) << "the ray passes through the point";
        // The screen point's z carries the depth, without which only a ray could be recovered.
        EXPECT_NEAR(glm::length(camera->ScreenToWorldPoint(screen) - world), 0, 1e-3f);
    }
}

TEST_F(CameraTest, MainCameraFollowsActiveObjectsAndDepth) {
    Camera* low = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    Camera* high = MakeCamera({0, 5, -5}, {0, 0, 0}, Color::Black());
    high->SetDepth(1);
    EXPECT_EQ(Camera::main(), high);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), low);
    // The other camera's object is still inactive, so no candidate is left.
    low->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    high->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), high);
    Object::DestroyImmediate(high->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace dw::test
