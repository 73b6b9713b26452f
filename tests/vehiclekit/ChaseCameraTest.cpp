#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehiclekit/ChaseCamera.h"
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
    const glm::vec3 open = chase->transform()->position();
    EXPECT_NEAR(open.z, car->transform()->position().z - 7.0f, 1e-3f);
    EXPECT_NEAR(open.y, car->transform()->position().y + 3.0f, 1e-3f);

    // A wall 4 m behind the car: a wall face 3.75 m back; the camera stops short of it by its radius.
    GameObject* wall = Make("Wall");
    wall->transform()->SetPosition({0, 2, -4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 6, 0.5f});
    chase->SnapToTarget();
    const glm::vec3 held = chase->transform()->position();
    EXPECT_GT(held.z, -3.75f + 0.4f - 0.05f) << "the near plane stays out of the wall";
    EXPECT_LT(held.z, -2.0f) << "and the camera is still behind the car";
}

}  // namespace
}  // namespace dw::test
