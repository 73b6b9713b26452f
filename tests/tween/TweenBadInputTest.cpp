#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

using TweenBadInput = TweenFixture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct DurationCase {
    float duration;
    const char* logged;
    bool isError;
};

// Zero, negative and NaN durations are logged and jump to the end value on the first step, with
// the update and complete callbacks as usual.
TEST_F(TweenBadInput, ZeroNegativeAndNaNDurations) {
    ExpectError("is negative");
    ExpectError("duration is NaN");
    const DurationCase cases[] = {
        {0.0f, "duration is zero", false},
        {-1.0f, "is negative", true},
        {kNaN, "duration is NaN", true},
    };
    for (const auto& c : cases) {
        float value = 0;
        int updates = 0, completes = 0;
        Tween::Value(0.0f, 3.0f, c.duration, [&](float v) {
            value = v;
        }).OnUpdate([&] {
              ++updates;
          }).OnComplete([&] { ++completes; });
        EXPECT_EQ(c.isError ? ErrorCount(c.logged) : WarningCount(c.logged), 1) << c.duration;
        RunFrames(3);
        EXPECT_EQ(value, 3.0f) << c.duration;
        EXPECT_EQ(updates, 1) << c.duration;
        EXPECT_EQ(completes, 1) << c.duration;
    }
    // An endless tween of no length would loop forever within one frame: it plays once.
    int completes = 0;
    Tween::Scale(MakeTransform(), 2.0f, 0.0f).SetLoops(kEndlessLoops).OnComplete([&] { ++completes; });
    RunFrames(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(WarningCount("plays once"), 1);
}

// A NaN component holds at the value of its other end; the rest of the tween runs normally.
TEST_F(TweenBadInput, NaNValuesHoldStill) {
    ExpectError("is NaN");
    Transform& t = MakeTransform();
    t.SetLocalPosition({1, 2, 3});
    Tween::LocalMove(t, {5, kNaN, 7}, 0.5f);
    glm::vec2 v{};
    Tween::Value(glm::vec2(kNaN, 0), glm::vec2(4, 4), 0.5f, [&](glm::vec2 x) { v = x; });
    EXPECT_EQ(ErrorCount("is NaN"), 2);
    RunFrames(15);
    EXPECT_TRUE(Near(t.localPosition(), {3, 2, 5}));
    EXPECT_EQ(v, glm::vec2(4, 2));
    RunFrames(15);
    EXPECT_TRUE(Near(t.localPosition(), {5, 2, 7}));
}

// Too few points, or a NaN point: the path is invalid and logged; a tween on it holds its object
// still and still reports progress and completes.
TEST_F(TweenBadInput, PathWithTooFewOrNaNPoints) {
    ExpectError("at least four points");
    ExpectError("not a finite number");
    ExpectError("invalid path");
    SplinePath empty;
    SplinePath three({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    SplinePath broken({{0, 0, 0}, {1, kNaN, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(ErrorCount("at least four points"), 1);
    EXPECT_EQ(ErrorCount("not a finite number"), 1);
    for (const SplinePath* p : {&empty, &three, &broken}) {
        EXPECT_FALSE(p->IsValid());
        EXPECT_EQ(p->Length(), 0.0f);
        EXPECT_TRUE(Near(p->TangentAt(0.5f), {0, 0, 1}));
    }
    EXPECT_TRUE(Near(empty.PointAt(0.5f), {0, 0, 0}));
    EXPECT_TRUE(Near(three.PointAt(0.5f), {0, 0, 0}));

    Transform& car = MakeTransform();
    car.SetPosition({9, 9, 9});
    float last = -1;
    bool completed = false;
    Tween::Path(car, three, 0.5f).SetOrientToPath(true).OnUpdate([&](float p) { last = p; }).OnComplete([&] {
        completed = true;
    });
    RunFrames(30);
    EXPECT_TRUE(Near(car.position(), {9, 9, 9}));
    EXPECT_EQ(last, 1.0f);
    EXPECT_TRUE(completed);
}

// An easing, loop type or delay out of range is logged and replaced by the default.
TEST_F(TweenBadInput, EaseLoopTypeAndDelayOutOfRange) {
    ExpectError("unknown ease");
    ExpectError("unknown loop type");
    ExpectError("delay must be zero or more");
    float value = 0;
    bool done = false;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(static_cast<Ease>(77))
        .SetLoops(2, static_cast<LoopType>(9))
        .SetDelay(kNaN)
        .OnComplete([&] { done = true; });
    EXPECT_EQ(ErrorCount("unknown ease"), 1);
    EXPECT_EQ(ErrorCount("unknown loop type"), 1);
    EXPECT_EQ(ErrorCount("delay must be zero or more"), 1);
    RunFrames(15);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    RunFrames(60);
    EXPECT_NEAR(value, 0.25f, 1e-5f);  // restarted
    RunFrames(45);
    EXPECT_TRUE(done);

    ExpectError("delayed call's delay");
    int fired = 0;
    Tween::DelayedCall(-3.0f, [&] { ++fired; });
    RunFrames(1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace dw::test
