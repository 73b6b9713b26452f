#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/StageTheme.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// The scene's own look is a menu sun and a run camera; a showroom camera stands by, switched off.
class StageThemeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* sunObject = Make("Sun");
        sunObject->transform()->SetLocalEulerAngles({50, 20, 0});
        sun = sunObject->AddComponent<Light>();
        sun->SetColor(kSceneLight);
        sun->SetAmbientColor(kSceneAmbient);
        showRoom = Make("ShowRoomCamera")->AddComponent<Camera>();
        showRoom->SetSkyColors(kSceneSky, kSceneSky, kSceneSky);
        showRoom->gameObject()->SetActive(false);
        run = Make("FollowCamera")->AddComponent<Camera>();
        run->SetSkyColors(kSceneSky, kSceneSky, kSceneSky);
        run->SetFog(45, 160);
    }

    // A track segment whose theme has the sky `sky` and a sun turned to `yaw`.
    GameObject* PlaceSegment(const Color& sky, float yaw) {
        // Placed as content is: the fields are set before the segment comes alive.
        GameObject* segment = Make("Segment");
        segment->SetActive(false);
        auto* theme = segment->AddComponent<StageTheme>();
        theme->skyTopColor = sky;
        theme->lightColor = sky;
        theme->lightRotation = {30, yaw, 0};
        theme->fogStart = 20;
        theme->fogEnd = 90;
        segment->SetActive(true);
        return segment;
    }

    void ExpectSceneLook() {
        EXPECT_EQ(sun->color(), kSceneLight);
        EXPECT_EQ(sun->ambientColor(), kSceneAmbient);
        EXPECT_NEAR(glm::dot(sun->transform()->localRotation(), QuatFromEuler({50, 20, 0})), 1.0f, 1e-5f)
            << "the sun turns back to where the scene put it";
        EXPECT_EQ(run->skyTopColor(), kSceneSky);
        EXPECT_EQ(run->fogStart(), 45);
        EXPECT_EQ(run->fogEnd(), 160);
    }

    void ExpectThemeLook(const Color& sky, float yaw) {
        EXPECT_EQ(run->skyTopColor(), sky);
        EXPECT_EQ(sun->color(), sky);
        EXPECT_NEAR(glm::dot(sun->transform()->rotation(), QuatFromEuler({30, yaw, 0})), 1.0f, 1e-5f);
        EXPECT_EQ(run->fogEnd(), 90);
    }

    const Color kSceneLight{1, 0.95f, 0.86f, 1};
    const Color kSceneAmbient{0.42f, 0.47f, 0.56f, 1};
    const Color kSceneSky{0.25f, 0.45f, 0.85f, 1};
    const Color kYard{0.9f, 0.7f, 0.4f, 1};
    const Color kCity{0.4f, 0.5f, 0.7f, 1};
    Light* sun = nullptr;
    Camera* showRoom = nullptr;
    Camera* run = nullptr;
};

TEST_F(StageThemeTest, ThePlacedSegmentsLookShowsUntilItIsDestroyedThenTheScenesReturns) {
    GameObject* segment = PlaceSegment(kYard, -40);
    ExpectThemeLook(kYard, -40);
    Object::Destroy(segment);
    ExpectThemeLook(kYard, -40);  // destruction waits for the end of the frame
    RunFrames(1);
    ExpectSceneLook();

    // Back in the showroom: its camera never took the theme.
    showRoom->gameObject()->SetActive(true);
    EXPECT_EQ(showRoom->skyTopColor(), kSceneSky);
    EXPECT_EQ(showRoom->fogEnd(), 0);
}

TEST_F(StageThemeTest, ARestartPlacesTheNewSegmentBeforeTheOldOneGoesAndTheNewLookStays) {
    GameObject* first = PlaceSegment(kYard, -40);
    // As a restart does: the old segment is destroyed at the end of the frame, the new one placed now.
    Object::Destroy(first);
    GameObject* second = PlaceSegment(kCity, 150);
    ExpectThemeLook(kCity, 150);
    RunFrames(1);
    ExpectThemeLook(kCity, 150);

    // A segment switched off gives way to the scene's look as well.
    second->SetActive(false);
    ExpectSceneLook();
    second->SetActive(true);
    ExpectThemeLook(kCity, 150);
    Object::Destroy(second);
    RunFrames(1);
    ExpectSceneLook();
}

}  // namespace
}  // namespace dw::test
