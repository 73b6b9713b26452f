#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

using TweenTiming = TweenFixture;

struct TimingCase {
    float delay;
    float duration;
    int firstUpdateFrame;
    int completeFrame;
};

// A tween counts from the frame it starts in; the delay passes before its first update; it ends on
// the frame where delay + duration have been played (1/60 s frames).
TEST_F(TweenTiming, DelayAndDurationArithmetic) {
    const TimingCase cases[] = {
        {0.0f, 0.5f, 1, 30},
        {0.5f, 0.5f, 30, 60},
        {0.25f, 1.0f, 15, 75},
        {1.0f, 0.3f, 60, 78},
    };
    for (const auto& c : cases) {
        int start = Frame();
        int firstUpdate = -1, completed = -1;
        float lastValue = -1;
        TweenHandle h = Tween::Value(0.0f, 10.0f, c.duration, [&](float v) { lastValue = v; })
                            .SetDelay(c.delay)
                            .OnUpdate([&] {
                                if (firstUpdate < 0)
                                    firstUpdate = Frame() - start;
                            })
                            .OnComplete([&] { completed = Frame() - start; });
        RunFrames(c.completeFrame - 1);
        EXPECT_TRUE(h.IsActive());
        EXPECT_NEAR(h.Elapsed(), (c.completeFrame - 1) / 60.0f - c.delay, 1e-4f);
        RunFrames(1);
        EXPECT_EQ(firstUpdate, c.firstUpdateFrame) << "delay " << c.delay;
        EXPECT_EQ(completed, c.completeFrame) << "delay " << c.delay << " duration " << c.duration;
        EXPECT_EQ(lastValue, 10.0f);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTiming, DelayedCallsFireOnTheirFrameAndTimeIsScaled) {
    int start = Frame();
    std::vector<int> fired;
    Tween::DelayedCall(1.5f, [&] { fired.push_back(Frame() - start); });
    Tween::DelayedCall(0.0f, [&] { fired.push_back(Frame() - start); });
    RunFrames(90);
    EXPECT_EQ(fired, (std::vector<int>{1, 90}));

    // Half speed game time: a 0.5 s call takes 60 frames.
    Time::SetTimeScale(0.5f);
    start = Frame();
    int at = -1;
    Tween::DelayedCall(0.5f, [&] { at = Frame() - start; });
    RunFrames(70);
    EXPECT_EQ(at, 60);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at25, at125, at225, end;
};

// 0 -> 10 in 1 s, sampled a quarter into each cycle, and at the end.
TEST_F(TweenTiming, LoopModes) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.5f, 2.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 3, 2.5f, 7.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 2, 2.5f, 7.5f, 7.5f, 0.0f},
        {LoopType::Incremental, 3, 2.5f, 12.5f, 22.5f, 30.0f},
    };
    for (const auto& c : cases) {
        float value = -1;
        bool done = false;
        Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { done = true; });
        const char* name = EnumToName(c.type).data();
        RunFrames(15);
        EXPECT_NEAR(value, c.at25, 1e-4f) << name;
        RunFrames(60);
        EXPECT_NEAR(value, c.at125, 1e-4f) << name;
        RunFrames(60);
        if (c.loops > 2) {
            EXPECT_NEAR(value, c.at225, 1e-4f) << name;
        }
        RunFrames(c.loops * 60 - 135);
        EXPECT_TRUE(done) << name << " " << c.loops;
        EXPECT_FLOAT_EQ(value, c.end) << name << " " << c.loops;
    }

    // Endless loops never complete.
    bool completed = false;
    TweenHandle endless =
        Tween::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(kEndlessLoops, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    RunSeconds(30);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_FALSE(completed);
}

// Within one step: the value is applied, then the update callback, then the complete callback;
// tweens step in the order they were started.
TEST_F(TweenTiming, CallbackOrder) {
    std::vector<std::string> calls;
    auto record = [&](const char* name) {
        Tween::Value(0.0f, 1.0f, 0.05f,
                     [&calls, name](float v) {
                         calls.push_back(std::string(name) + " value " + std::to_string(static_cast<int>(v)));
                     })
            .OnUpdate([&calls, name](float p) {
                calls.push_back(std::string(name) + " update " + std::to_string(static_cast<int>(p)));
            })
            .OnComplete([&calls, name] { calls.push_back(std::string(name) + " complete"); });
    };
    record("a");
    record("b");
    RunFrames(2);
    calls.clear();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a value 1", "a update 1", "a complete", "b value 1",
                                               "b update 1", "b complete"}));
}

// Tweens run after Update and routines and before LateUpdate of the same frame.
struct FrameRecorder : Behaviour {
    std::vector<std::string>* calls = nullptr;
    void Update() override { calls->push_back("update"); }
    void LateUpdate() override { calls->push_back("late"); }
};

TEST_F(TweenTiming, RunsBetweenUpdateAndLateUpdate) {
    std::vector<std::string> calls;
    Make("recorder")->AddComponent<FrameRecorder>()->calls = &calls;
    Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { calls.push_back("tween"); });
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "tween", "late", "update", "tween", "late"}));
}

// Paused time does not count, wherever the pause and the resume come from.
TEST_F(TweenTiming, PauseAndResumeTiming) {
    int start = Frame();
    float value = 0;
    int completed = -1;
    TweenHandle h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] {
        completed = Frame() - start;
    });
    RunFrames(30);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    RunFrames(45);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    h.Play();
    h.Play();  // a second resume changes nothing
    EXPECT_TRUE(h.IsPlaying());
    RunFrames(40);
    EXPECT_EQ(completed, 30 + 45 + 30);

    // Pausing from a delayed call (inside the tween pass) and resuming from another.
    start = Frame();
    completed = -1;
    h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] {
        completed = Frame() - start;
    });
    Tween::DelayedCall(0.25f, [h] { h.Pause(); });
    Tween::DelayedCall(1.0f, [h] { h.Play(); });
    RunFrames(200);
    EXPECT_EQ(completed, 60 + 45);

    // Pausing and resuming from Update, before the frame's tween pass: the paused span runs from
    // the pausing frame to the resuming one, so the frame before the pause still counts.
    start = Frame();
    completed = -1;
    h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] {
        completed = Frame() - start;
    });
    Make("game")->AddComponent<UpdateHook>()->onUpdate = [&] {
        if (Frame() - start == 21)
            h.Pause();
        if (Frame() - start == 51)
            h.Play();
    };
    RunFrames(200);
    EXPECT_EQ(completed, 60 + 30);
}

}  // namespace
}  // namespace dw::test
