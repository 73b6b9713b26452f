/*
 * Drives coroutines through a behaviour on a live engine and observes when they advance and when
 * they stop. The small routines at the top write their progress into locals of the test by
 * reference, and the tests then step the engine frame by frame and compare the counts. A routine
 * runs up to its first co_await inside StartRoutine, so the expected numbers include that first
 * stretch.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Adds nothing to Behaviour; it gives AddComponent a concrete type that can start routines.
class Host : public Behaviour {};

// Records the frame count at each point it reaches.
Routine Steps(std::vector<uint64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
    }
    frames.push_back(Time::frameCount());
}

// Stores scaled game time on waking. The caller presets a negative value, so that anything from
// zero up means the wait is over.
Routine WaitThenMark(double seconds, double& markedAt) {
    co_await Seconds(seconds);
    markedAt = Time::time();
}

Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame();
    }
}

// Waits before it counts, unlike Forever, so starting it adds no tick.
Routine FixedTicks(int& ticks) {
    while (true) {
        co_await FixedStep();
        ++ticks;
    }
}

using RoutineTest = EngineFixture;

// One frame has run when the routine starts, so 1 is recorded at once. Its three waits then give
// 2, 3 and 4, the last from the line after the loop. The fourth frame run here adds nothing,
// because the routine has ended.
TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    auto* host = Make("h")->AddComponent<Host>();
    RunFrames(1);
    std::vector<uint64_t> frames;
    host->StartRoutine(Steps(frames, 3));
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    RunFrames(4);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, SecondsFollowScaledGameTime) {
    struct Case {
        float timeScale;
        double wait;
        double expectedUnscaled;
    };
    // The expected real time is wait divided by scale: 0.5 / 0.5 = 1.0 and 1.0 / 2.0 = 0.5.
    for (const Case& c : {Case{1.0f, 0.5, 0.5}, Case{0.5f, 0.5, 1.0}, Case{2.0f, 1.0, 0.5}}) {
        auto* host = Make("h")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        double start = Time::unscaledTime();
        double markedAt = -1;
        host->StartRoutine(WaitThenMark(c.wait, markedAt));
        // The five-second limit ends the loop if the routine never wakes, so the test fails
        // instead of hanging.
        while (markedAt < 0 && Time::unscaledTime() - start < 5)
            RunFrames(1);
        // A wait can end only on a frame, so one frame of 1/60 s is allowed as error.
        EXPECT_NEAR(Time::unscaledTime() - start, c.expectedUnscaled, 1.0 / 60 + 1e-9)
            << "scale " << c.timeScale;
        Time::SetTimeScale(1);
    }
}

TEST_F(RoutineTest, FixedStepRoutinesFollowFixedSteps) {
    auto* host = Make("h")->AddComponent<Host>();
    int ticks = 0;
    host->StartRoutine(FixedTicks(ticks));
    RunSeconds(1.0);
    // Fifty ticks in a second correspond to a fixed step of 0.02 s; one tick of leeway covers the
    // step at either end.
    EXPECT_NEAR(ticks, 50, 1);
}

TEST_F(RoutineTest, StopsOnDeactivationStopAllAndDestroy) {
    struct Case {
        const char* name;
        std::function<void(Host&)> stop;
    };
    std::vector<Case> cases = {
        {"deactivate", [](Host& h) { h.gameObject()->SetActive(false); }},
        {"deactivate parent", [](Host& h) { h.transform()->parent()->gameObject()->SetActive(false); }},
        {"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }},
        {"destroy behaviour", [](Host& h) { Object::Destroy(&h); }},
        {"destroy object", [](Host& h) { Object::Destroy(h.gameObject()); }},
    };
    for (const auto& c : cases) {
        GameObject* parent = Make("p");
        auto* host = Make("h", parent)->AddComponent<Host>();
        int ticks = 0;
        host->StartRoutine(Forever(ticks));
        RunFrames(2);
        c.stop(*host);
        RunFrames(1);
        // Forever ticks once at the start and once in each of two frames, making 3. The frame
        // after the stop may add one more at most, hence the limit of 4 below.
        int after = ticks;
        // Waking the objects again must not revive the routine. Where the host object was
        // destroyed, the lookup gives null and is skipped.
        if (GameObject* go = GameObject::Find("p/h"))
            go->SetActive(true);
        if (GameObject* p = GameObject::Find("p"))
            p->SetActive(true);
        RunFrames(3);
        EXPECT_EQ(ticks, after) << c.name;
        EXPECT_LE(ticks, 4) << c.name;
        // Clears the hierarchy, so that the next case's lookups by path cannot meet this one's
        // objects.
        Object::Destroy(parent);
        RunFrames(1);
    }
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    auto* host = Make("h")->AddComponent<Host>();
    int ticks = 0;
    host->StartRoutine(Forever(ticks));
    host->SetEnabled(false);
    RunFrames(3);
    // One tick at the start plus three frames: disabling is not deactivating, and the routine goes
    // on.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, StopOneRoutineFromInsideItself) {
    auto* host = Make("h")->AddComponent<Host>();
    RoutineId id = 0;
    int ticks = 0;
    // The captures live in the lambda object, not in the coroutine, so this variable must outlive
    // the routine. The id is still 0 during the first stretch, which runs before StartRoutine
    // returns, but it is set by the third tick, when it is needed.
    auto selfStopping = [&]() -> Routine {
        while (true) {
            if (++ticks == 3)
                host->StopRoutine(id);
            co_await NextFrame();
        }
    };
    id = host->StartRoutine(selfStopping());
    RunFrames(10);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    GameObject* go = Make("h");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    ExpectError("Routine cannot start");
    int ticks = 0;
    // A refused start returns id 0 and does not run even the stretch before the first wait.
    EXPECT_EQ(host->StartRoutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace dw::test
