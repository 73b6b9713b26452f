#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

using TransformTween = TweenFixture;

TEST_F(TransformTween, MoveWorksInWorldAndLocalSpace) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale(glm::vec3(2.0f));
    Transform& world = MakeTransform("world", parent);
    Transform& local = MakeTransform("local", parent);
    Tween::Move(world, {0, 4, 0}, 0.5f);
    Tween::LocalMove(local, {1, 2, 3}, 0.5f);
    RunFrames(15);
    EXPECT_TRUE(Near(world.position(), {5, 2, 0}));
    EXPECT_TRUE(Near(local.localPosition(), {0.5f, 1, 1.5f}));
    RunFrames(15);
    EXPECT_TRUE(Near(world.position(), {0, 4, 0}));
    EXPECT_TRUE(Near(local.localPosition(), {1, 2, 3}));
}

// The start value is taken when the delay ends, so chained and delayed tweens run from the pose
// the object has by then.
TEST_F(TransformTween, StartValueIsTakenWhenTheDelayEnds) {
    Transform& t = MakeTransform();
    t.SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(t, 1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::OutBack);
    RunFrames(10);
    t.SetLocalScale(glm::vec3(0.5f));  // moved during the delay
    RunFrames(20 + 15);
    float expected = 0.5f + 0.5f * Easing::Evaluate(Ease::OutBack, 0.5f);
    EXPECT_TRUE(Near(t.localScale(), glm::vec3(expected)));
    RunFrames(15);
    EXPECT_TRUE(Near(t.localScale(), glm::vec3(1.0f)));
}

TEST_F(TransformTween, ShortestRotationNeverTurnsTheLongWay) {
    Transform& t = MakeTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, {0, 10, 0}, 1.0f);
    RunFrames(30);
    EXPECT_TRUE(SameRotation(t.localRotation(), QuatFromEuler({0, 0, 0})));
    RunFrames(30);
    EXPECT_TRUE(SameRotation(t.localRotation(), QuatFromEuler({0, 10, 0})));

    // World rotation under a turned parent.
    GameObject* parent = Make("parent");
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    Transform& child = MakeTransform("child", parent);
    Tween::Rotate(child, {0, 0, 0}, 0.5f);
    RunFrames(30);
    EXPECT_TRUE(SameRotation(child.rotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(SameRotation(child.localRotation(), QuatFromEuler({0, -90, 0})));
}

// Beyond 360: each Euler angle runs its whole way, so a -360 turn about z is one full spin, and an
// endless restarting spin keeps going (a loading wheel, a level ring).
TEST_F(TransformTween, Beyond360SpinsFullTurns) {
    Transform& wheel = MakeTransform();
    TweenHandle spin = Tween::LocalRotate(wheel, {0, 0, -360}, 2.0f, RotateMode::Beyond360)
                           .SetLoops(kEndlessLoops, LoopType::Restart);
    RunFrames(30);
    EXPECT_TRUE(SameRotation(wheel.localRotation(), QuatFromEuler({0, 0, -90})));
    RunFrames(30);
    EXPECT_TRUE(SameRotation(wheel.localRotation(), QuatFromEuler({0, 0, 180})));
    RunFrames(60 * 5 + 30);
    EXPECT_TRUE(SameRotation(wheel.localRotation(), QuatFromEuler({0, 0, -90})));
    EXPECT_TRUE(spin.IsPlaying());
}

// A relative local turn of 90° about the vertical axis from edge-on (-90°) ends facing front.
TEST_F(TransformTween, RelativeRotationTurnsInLocalAxes) {
    Transform& button = MakeTransform();
    button.SetLocalEulerAngles({0, -90, 0});
    Tween::LocalRotate(button, {0, 90, 0}, 0.1f).SetRelative();
    RunFrames(6);
    EXPECT_TRUE(SameRotation(button.localRotation(), glm::quat(1, 0, 0, 0)));

    // Incremental loops of a relative move keep adding the same step.
    Transform& stepper = MakeTransform();
    Tween::LocalMove(stepper, {1, 0, 0}, 0.25f).SetRelative().SetLoops(3, LoopType::Incremental);
    RunFrames(45);
    EXPECT_TRUE(Near(stepper.localPosition(), {3, 0, 0}));
}

// Accessor tweens drive any property through a getter and a setter, here member functions of a
// component, the way the UI's anchored position, alpha and fill amount are tweened.
struct Gauge : Component {
    glm::vec2 offset{0, 0};
    float fill = 0.25f;
    glm::vec2 Offset() const { return offset; }
    void SetOffset(const glm::vec2& v) { offset = v; }
};

TEST_F(TransformTween, AccessorTweensReadAndWriteThroughFunctions) {
    Gauge* gauge = Make("gauge")->AddComponent<Gauge>();
    Tween::To(*gauge, &Gauge::Offset, &Gauge::SetOffset, glm::vec2(-350, 0), 1.0f);
    Tween::To(
        *gauge, [](Gauge& g) { return g.fill; }, [](Gauge& g, float f) { g.fill = f; }, 0.75f, 0.5f);
    RunFrames(15);
    EXPECT_FLOAT_EQ(gauge->offset.x, -87.5f);
    EXPECT_FLOAT_EQ(gauge->fill, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(*gauge));
    RunFrames(45);
    EXPECT_FLOAT_EQ(gauge->offset.x, -350.0f);
    EXPECT_FLOAT_EQ(gauge->fill, 0.75f);
}

TEST_F(TransformTween, ValueTweensOfEveryType) {
    glm::vec2 v2{};
    glm::vec3 v3{};
    Color colour;
    Tween::Value(glm::vec2(0, 0), glm::vec2(2, -2), 1.0f, [&](glm::vec2 v) { v2 = v; });
    Tween::Value(glm::vec3(1, 1, 1), glm::vec3(3, 5, 7), 1.0f, [&](const glm::vec3& v) { v3 = v; });
    Tween::Value(Color(1, 0, 0, 0), Color(0, 0, 1, 1), 1.0f, [&](Color c) {
        colour = c;
    }).SetEase(Ease::InQuad);
    RunFrames(30);
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_TRUE(Near(v3, {2, 3, 4}));
    EXPECT_FLOAT_EQ(colour.r, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 0.25f);
}

}  // namespace
}  // namespace dw::test
