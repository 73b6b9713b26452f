#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

// An uneven path: short and long spans, a sharp bend, end controls pulled far off to the side.
std::vector<glm::vec3> UnevenPoints() {
    return {{-20, 0, -20}, {0, 0, 0}, {1, 0, 0.5f}, {6, 0, 1}, {6, 2, 8}, {-3, 0, 9}, {-40, 0, 30}};
}

TEST(SplinePath, PassesThroughEveryInteriorPointAndNeverTouchesTheEndControls) {
    std::vector<glm::vec3> points = UnevenPoints();
    SplinePath path(points);
    ASSERT_TRUE(path.IsValid());
    EXPECT_TRUE(Near(path.PointAt(0.0f), points[1]));
    EXPECT_TRUE(Near(path.PointAt(1.0f), points[5]));
    float previous = 0.0f;
    for (int i = 1; i <= 5; ++i) {
        float p = path.ProgressAtPoint(i);
        EXPECT_GE(p, previous);
        previous = p;
        EXPECT_TRUE(Near(path.PointAt(p), points[static_cast<size_t>(i)], 1e-3f)) << "point " << i;
    }
    float nearestStart = 1e9f, nearestEnd = 1e9f;
    for (int i = 0; i <= 2000; ++i) {
        glm::vec3 q = path.PointAt(static_cast<float>(i) / 2000.0f);
        nearestStart = std::min(nearestStart, glm::distance(q, points.front()));
        nearestEnd = std::min(nearestEnd, glm::distance(q, points.back()));
    }
    EXPECT_GT(nearestStart, 20.0f);
    EXPECT_GT(nearestEnd, 30.0f);
}

TEST(SplinePath, ArcLengthProgressIsUniformWithinOnePercent) {
    SplinePath path(UnevenPoints());
    const int steps = 200;
    float expected = path.Length() / steps;
    float worst = 0.0f;
    for (int i = 0; i < steps; ++i) {
        // The arc of each step, measured finely (the path turns back sharply near its second point),
        // against an equal share of the length.
        float arc = 0.0f;
        glm::vec3 last = path.PointAt(static_cast<float>(i) / steps);
        for (int k = 1; k <= 200; ++k) {
            glm::vec3 q = path.PointAt((i + k / 200.0f) / steps);
            arc += glm::distance(q, last);
            last = q;
        }
        worst = std::max(worst, std::abs(arc - expected) / expected);
    }
    EXPECT_LT(worst, 0.01f);
    // The tangent points along the travel.
    for (float p : {0.0f, 0.3f, 0.62f, 1.0f}) {
        glm::vec3 ahead = path.PointAt(std::min(p + 1e-3f, 1.0f)) - path.PointAt(std::max(p - 1e-3f, 0.0f));
        EXPECT_GT(glm::dot(path.TangentAt(p), glm::normalize(ahead)), 0.999f) << p;
    }
}

using PathTween = TweenFixture;

std::vector<glm::vec3> StraightPoints() {
    return {{0, 0, -1}, {0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 11}};
}

// World or parent space; eased progress reported to the update callback; facing the travel, and
// switched off at runtime so that another tween can turn the object.
TEST_F(PathTween, MovesInWorldOrLocalSpaceReportsEasedProgressAndOrientsSwitchably) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({100, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    Transform& world = MakeTransform("world", parent);
    Transform& local = MakeTransform("local", parent);
    SplinePath path(StraightPoints());
    std::vector<float> reported;
    TweenHandle drive;
    drive =
        Tween::Path(world, path, 1.0f).SetEase(Ease::OutQuad).SetOrientToPath(true).OnUpdate([&](float p) {
            reported.push_back(p);
            if (p >= 0.79f && drive.IsOrientingToPath()) {
                drive.SetOrientToPath(false);
                Tween::Rotate(world, {0, -132.5f, 0}, 0.2f);
            }
        });
    Tween::Path(local, path, 1.0f, PathSpace::Local).SetOrientToPath(true);
    RunFrames(30);
    EXPECT_NEAR(reported.back(), 0.75f, 1e-5f);
    EXPECT_TRUE(Near(world.position(), {0, 0, 7.5f}, 1e-3f));
    EXPECT_TRUE(SameRotation(world.rotation(), glm::quat(1, 0, 0, 0)));  // facing +z in the world
    EXPECT_TRUE(Near(local.localPosition(), {0, 0, 5}, 1e-3f));
    EXPECT_TRUE(Near(local.position(), {105, 0, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(local.localRotation(), glm::quat(1, 0, 0, 0)));  // +z of the parent
    RunFrames(30);
    EXPECT_EQ(reported.back(), 1.0f);
    EXPECT_TRUE(Near(world.position(), {0, 0, 10}, 1e-3f));
    RunFrames(5);
    EXPECT_TRUE(SameRotation(world.rotation(), QuatFromEuler({0, -132.5f, 0})));
}

// The level map's icon: its update callback resumes the drive and pauses it again at the fill
// value; a later resume from outside carries it on to the end.
TEST_F(PathTween, PausesAndResumesFromItsOwnCallbacks) {
    Transform& car = MakeTransform();
    SplinePath path(StraightPoints());
    const float fill = 0.4f;
    int updates = 0;
    TweenHandle drive;
    drive = Tween::Path(car, path, 2.0f, PathSpace::Local).OnUpdate([&](float v) {
        ++updates;
        drive.Play();
        if (v < fill)
            return;
        drive.Pause();
    });
    RunFrames(120);
    EXPECT_TRUE(drive.IsActive());
    EXPECT_FALSE(drive.IsPlaying());
    EXPECT_EQ(updates, 48);  // 0.8 s of 2 s
    EXPECT_NEAR(car.localPosition().z, 4.0f, 1e-3f);
    drive.OnUpdate([] {});
    drive.Play();
    RunFrames(72);
    EXPECT_FALSE(drive.IsActive());
    EXPECT_NEAR(car.localPosition().z, 10.0f, 1e-3f);
}

// Flat UI icons turn about z only, their right axis along the path.
TEST_F(PathTween, PlanarOrientationTurnsAboutZ) {
    Transform& icon = MakeTransform();
    SplinePath path({{0, -1, 0}, {0, 0, 0}, {0, 5, 0}, {0, 10, 0}, {0, 11, 0}});
    Tween::Path(icon, path, 1.0f).SetOrientToPath(true).SetPathOrientation(PathOrientation::Planar2D);
    RunFrames(30);
    EXPECT_TRUE(SameRotation(icon.rotation(), QuatFromEuler({0, 0, 90})));
}

}  // namespace
}  // namespace dw::test
