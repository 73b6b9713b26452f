/*
 * Pictures a car before and after one collision on its left side and compares small patches of the
 * two images. The fixture adds a panel, a sun and a camera to the car; the test lets physics
 * settle, reads the pixels, feeds a hand-made contact to the damage component and reads them
 * again. The camera stands still throughout, so one world point can be looked up in both images.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

// The fixture's car with a rounded, painted body panel under a sun, seen from its left side.
class DentRenderTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        Screen::SetResolution(kWidth, kHeight);
        render = engine->GetModule<RenderSystem>();
        bodyMesh->SetSharedMesh(Own(Primitives::RoundedBox({1.8f, 0.7f, 4.2f}, {25, 10, 59}, 0.1f)));
        Material* paint = bodyMesh->gameObject()->AddComponent<MeshRenderer>()->material();
        paint->SetColor({0.8f, 0.2f, 0.15f, 1});
        paint->SetSmoothness(0.75f);
        paint->SetSpecular(0.55f);
        GameObject* sun = Make("Sun");
        sun->transform()->LookAt(glm::vec3(0.6f, -0.7f, 0.4f));
        sun->AddComponent<Light>();
        GameObject* eye = Make("Camera");
        eye->transform()->SetPosition({-5, 2.0f, -1});
        eye->transform()->LookAt({0, 1, 0});
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
    }

    // Mean colour difference of the two pictures over a square of 13 pixels round a world point.
    float DifferenceAround(const Image& a, const Image& b, const glm::vec3& world) const {
        // One projection serves both pictures. The result is the mean absolute difference per
        // channel over 13 × 13 = 169 pixels, with alpha left out, so identical patches give 0.
        glm::vec3 s = camera->WorldToScreenPoint(world);
        float sum = 0;
        int count = 0;
        for (int y = static_cast<int>(s.y) - 6; y <= static_cast<int>(s.y) + 6; ++y)
            for (int x = static_cast<int>(s.x) - 6; x <= static_cast<int>(s.x) + 6; ++x) {
                Color p = a.At(x, y), q = b.At(x, y);
                sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
                ++count;
            }
        return sum / count;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(DentRenderTest, ADentChangesThePixelsWhereItIsAndNowhereElse) {
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    RunSeconds(0.5);  // the car settles on its wheels
    damage->Initialize(*controller, {bodyMesh});
    // Random scatter is off so that the dent does not vary and fixed thresholds can judge it.
    damage->vertexRandomisation = 0;
    const Image before = render->ReadPixels();

    // The panel is 1.8 wide, so x = -0.9 lies on its left face, the one turned towards the camera
    // at x = -5.
    const glm::vec3 side = bodyMesh->transform()->TransformPoint({-0.9f, 0.05f, 0.2f});
    ContactPoint contact;
    contact.point = side;
    // Local +x points from the left face into the body, so the impulse pushes the panel inwards.
    contact.normal = bodyMesh->transform()->TransformDirection({1, 0, 0});
    damage->ProcessCollision(*controller, Collision({contact}, contact.normal * 20000.0f));
    RunSeconds(0.5);  // the drawn mesh follows the dent
    const Image after = render->ReadPixels();

    EXPECT_GT(DifferenceAround(before, after, side), 0.04f) << "the dent catches the light differently";
    // A control point on the same face, 1.9 - 0.2 = 1.7 further along; it would change too if the
    // whole car had moved between the pictures.
    const glm::vec3 nose = bodyMesh->transform()->TransformPoint({-0.9f, 0.05f, 1.9f});
    EXPECT_LT(DifferenceAround(before, after, nose), 0.005f) << "the rest of the side looks the same";
}

}  // namespace
}  // namespace dw::test
