#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/WheelCollider.h"
#include "game/generic/SaveSystem.h"
#include "game/vehicles/ShowRoomVehicle.h"
#include "game/vehicles/VehicleComponent.h"
#include "game/vehicles/VehicleManager.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Vehicles::test {
namespace {

/// The real main scene with its showroom and vehicle catalogue, drawn on a 960 × 540 screen.
class MainMenuShowRoomTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dw::Screen::SetResolution(960, 540);
        engine->scenes().SetBuildList({"00_Splash", "01_MainMenu"});
        ASSERT_TRUE(engine->scenes().LoadScene("01_MainMenu"));
        RunFrames(1);
        vehicles = Manager::VehicleManager::Instance();
        ASSERT_NE(vehicles, nullptr);
    }
    void TearDown() override {
        dw::Screen::SetResolution(1920, 1080);
        EngineFixture::TearDown();
    }

    /// Share of the pixels in a square of `half` pixels around `centre` whose colour is close to
    /// `paint` in hue (the lit paint of a body), 0..1.
    static float PaintShare(const dw::Image& image, glm::vec2 centre, int half, const dw::Color& paint) {
        glm::vec3 want = glm::normalize(glm::vec3(paint.r, paint.g, paint.b));
        int matching = 0, total = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y) {
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                dw::Color p = image.At(x, y);
                glm::vec3 got(p.r, p.g, p.b);
                ++total;
                // Lit paint: the paint's hue and more than a shadow's brightness.
                if (glm::length(got) > 0.35f && glm::dot(glm::normalize(got), want) > 0.97f)
                    ++matching;
            }
        }
        return total ? static_cast<float>(matching) / static_cast<float>(total) : 0.0f;
    }

    Manager::VehicleManager* vehicles = nullptr;
};

// The catalogue as content sets it: six vehicles, the first owned, each with a display model, a
// drivable car built for the vehicle kit, statistics and a card picture; only the car in use is shown.
// The breakable parts the showroom shows are the body parts the drivable car has.
TEST_F(MainMenuShowRoomTest, CatalogueIsComplete) {
    ASSERT_EQ(vehicles->GetMaxVehiclesCount(), 6);
    EXPECT_GE(vehicles->GetShowroomSplinePoints().size(), 4u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Core::Vehicle* vehicle = vehicles->GetVehicle(i);
        EXPECT_EQ(vehicle->vehicleProperty.IsBought, i == 0);
        EXPECT_FALSE(vehicle->vehicleProperty.name.empty());
        EXPECT_EQ(vehicle->vehicleProperty.price == 0, i == 0);
        ASSERT_NE(vehicles->GetVehicleConfiguration(i), nullptr);
        EXPECT_GT(vehicles->GetVehicleConfiguration(i)->speed, 0.0f);
        EXPECT_LE(vehicles->GetVehicleConfiguration(i)->speed, vehicles->GetMaxVehiclesSpeed());
        EXPECT_NE(vehicle->renderGraphics.Get(), nullptr);
        dw::GameObject* car = vehicle->configuredObject.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_NE(car->GetComponent<dw::CarController>(), nullptr);
        EXPECT_NE(car->GetComponent<dw::DamageModule>(), nullptr);
        EXPECT_EQ(car->GetComponentsInChildren<dw::WheelCollider>(true).size(), 4u);
        int bodyParts = 0;
        for (Core::VehicleComponent* part : car->GetComponentsInChildren<Core::VehicleComponent>(true))
            bodyParts += part->GetComponent<Core::DetachablePart>() != nullptr;
        EXPECT_EQ(bodyParts, vehicles->GetVehicleConfiguration(i)->maxDamageableParts);
        ASSERT_NE(vehicles->GetShowRoomVehicle(i), nullptr);
        EXPECT_EQ(vehicles->GetShowRoomVehicle(i)->gameObject()->activeSelf(),
                  i == vehicles->GetSelectedVehicleIndex());
    }
}

// After the drive-in the owned car stands in its display pose on the stage, lit, in the middle of the
// showroom camera's picture. The picture is kept as dentwork-showroom.png in the temporary folder.
TEST_F(MainMenuShowRoomTest, DrivenInCarIsShownInItsDisplayPose) {
    auto* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    dw::Camera* camera = dw::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "ShowRoomCamera");

    Core::ShowRoomVehicle* model = vehicles->GetShowRoomVehicle(0);
    const std::vector<glm::vec3> points = vehicles->GetShowroomSplinePoints();
    const glm::vec3 stage = points[points.size() - 2];
    const glm::vec2 onScreen(camera->WorldToScreenPoint(stage + glm::vec3(0, 0.7f, 0)));
    const dw::Color paint{0.78f, 0.25f, 0.18f};  // the first vehicle's paint, as the generator writes it

    const float emptyShare = PaintShare(render->ReadPixels(), onScreen, 60, paint);
    vehicles->ToggleSelectedShowVehicle();
    RunSeconds(3.5);
    EXPECT_LT(glm::distance(model->transform()->position(), stage), 1e-3f);
    const float yawError = glm::degrees(
        2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(model->transform()->rotation(),
                                                          dw::QuatFromEuler({0.0f, -132.5f, 0.0f}))))));
    EXPECT_LT(yawError, 0.5f);

    std::string problem;
    const std::string picture = (std::filesystem::temp_directory_path() / "dentwork-showroom.png").string();
    EXPECT_TRUE(render->SaveScreenshot(picture, problem)) << problem;
    const float carShare = PaintShare(render->ReadPixels(), onScreen, 60, paint);
    EXPECT_LT(emptyShare, 0.02f) << "the paint is on screen before any car drove in";
    EXPECT_GT(carShare, 0.25f) << "the lit car covers the middle of the stage";
    EXPECT_GT(onScreen.x, 960 * 0.3f);
    EXPECT_LT(onScreen.x, 960 * 0.7f);
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::test
