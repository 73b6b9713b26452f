/*
 * Checks where the chase camera stands relative to a car: behind it in the open, in front of a
 * wall that blocks it, at a vehicle's own tuning, and beside a big impact. MakeRig gives each test
 * a camera with known distance, height and radius, and the cars come from CarFixture.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/ChaseCameraTuning.h"
#include "engine/vehiclekit/KitSettings.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

class ChaseCameraTest : public CarFixture {
protected:
    ChaseCamera* MakeRig() {
        GameObject* rig = Make("Rig");
        rig->AddComponent<Camera>();
        auto* chase = rig->AddComponent<ChaseCamera>();
        chase->distance = 7;
        chase->height = 3;
        chase->collisionRadius = 0.4f;
        return chase;
    }
};

TEST_F(ChaseCameraTest, StaysBehindTheCarInTheOpenAndOutOfAWallBehindIt) {
    ChaseCamera* chase = MakeRig();
    chase->SetTarget(car->transform());
    // Read without running a frame, so SetTarget itself has to place the camera.
    const glm::vec3 open = chase->transform()->position();
    EXPECT_NEAR(open.z, car->transform()->position().z - 7.0f, 1e-3f);
    EXPECT_NEAR(open.y, car->transform()->position().y + 3.0f, 1e-3f);

    // A wall 4 m behind the car: a wall face 3.75 m back; the camera stops short of it by its radius.
    GameObject* wall = Make("Wall");
    wall->transform()->SetPosition({0, 2, -4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 6, 0.5f});
    chase->SnapToTarget();
    const glm::vec3 held = chase->transform()->position();
    // The camera may go back to -3.75 + 0.4 = -3.35, with 0.05 of tolerance. The car's tail is at
    // -2.1, half its 4.2 length, so the allowed window is -3.4 to -2.
    EXPECT_GT(held.z, -3.75f + 0.4f - 0.05f) << "the near plane stays out of the wall";
    EXPECT_LT(held.z, -2.0f) << "and the camera is still behind the car";
}

TEST_F(ChaseCameraTest, FramesEachVehicleByItsTuningAndOneWithoutByItsOwnValues) {
    ChaseCamera* chase = MakeRig();
    GameObject* tuned = BuildCar("Tuned", {20, 0.3f, 0});
    auto* tuning = tuned->AddComponent<ChaseCameraTuning>();
    tuning->distance = 4.0f;
    tuning->height = 1.5f;
    // Going from the tuned car to the plain one and back shows that a tuning does not overwrite
    // the rig's own 7 and 3.
    for (GameObject* target : {tuned, car, tuned}) {
        chase->SetTarget(target->transform());
        const bool own = target == car;
        const glm::vec3 at = chase->transform()->position() - target->transform()->position();
        EXPECT_NEAR(at.z, own ? -7.0f : -4.0f, 1e-3f) << target->name();
        EXPECT_NEAR(at.y, own ? 3.0f : 1.5f, 1e-3f) << target->name();
    }
}

TEST_F(ChaseCameraTest, ABigHitCutsToASideViewOfItAndSwingsBackBehindTheCar) {
    ChaseCamera* chase = MakeRig();
    chase->crashViewSeconds = 1.0f;
    chase->SetTarget(car->transform());
    RunFrames(2);
    const glm::vec3 impact = car->transform()->position() + glm::vec3(0, 0.5f, 2.1f);  // the front bumper
    chase->ShowImpact(impact);
    RunFrames(2);
    ASSERT_TRUE(chase->isShowingImpact());
    const glm::vec3 side = chase->transform()->position() - impact;
    EXPECT_GT(std::fabs(side.x), 4.0f) << "beside the impact";
    EXPECT_GT(
        glm::dot(chase->transform()->forward(), glm::normalize(impact - chase->transform()->position())),
        0.99f)
        << "looking at it";

    // A wall right of the car leaves room only on the left.
    GameObject* wall = Make("Wall");
    wall->transform()->SetPosition({2.5f, 2, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.5f, 6, 30});
    // Together with the two frames above this exceeds crashViewSeconds = 1, so the view has ended;
    // the next 1.5 s are for swinging back.
    RunSeconds(1.0);
    EXPECT_FALSE(chase->isShowingImpact());
    RunSeconds(1.5);
    EXPECT_NEAR(chase->transform()->position().z, car->transform()->position().z - 7.0f, 0.3f)
        << "back behind";
    // The camera starts 2 units to the right, but the wall's face at 2.5 - 0.25 = 2.25 blocks a
    // side view there, so it has to cross to the left.
    chase->transform()->SetPosition(car->transform()->position() +
                                    glm::vec3(2, 3, -7));  // on the wall's side
    chase->ShowImpact(impact);
    RunFrames(1);
    EXPECT_LT(chase->transform()->position().x, -4.0f) << "the open side";

    KitSettings::Instance().crashCamera = false;
    // Lets the second crash view run out, so that a false isShowingImpact below can come only from
    // the setting. The settings object is shared, and it is reset before the check so the change
    // does not reach other tests.
    RunSeconds(1.5);
    chase->ShowImpact(impact);
    KitSettings::Instance().Reset();
    EXPECT_FALSE(chase->isShowingImpact()) << "switched off";
}

}  // namespace
}  // namespace dw::test
