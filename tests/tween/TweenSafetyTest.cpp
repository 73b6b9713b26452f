#include <vector>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

using TweenSafety = TweenFixture;

// Destroying what a tween writes to, or what it targets, stops it without callbacks or log lines.
TEST_F(TweenSafety, DestroyedTargetStopsSilently) {
    GameObject* mover = Make("mover");
    GameObject* owner = Make("owner");
    int updates = 0, completes = 0;
    TweenHandle move =
        Tween::Move(*mover->transform(), {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completes;
        });
    TweenHandle value =
        Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetTarget(owner).OnComplete([&] {
            ++completes;
        });
    RunFrames(10);
    Object::Destroy(mover);
    Object::Destroy(owner);
    RunFrames(1);  // the objects live until the end of this frame
    updates = 0;
    RunFrames(100);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0);

    // Destroyed at once, between frames.
    GameObject* later = Make("later");
    TweenHandle scale = Tween::Scale(*later->transform(), 2.0f, 1.0f).OnComplete([&] { ++completes; });
    Object::DestroyImmediate(later);
    RunFrames(100);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(completes, 0);
}

// Callbacks may kill, complete, pause or start tweens, themselves included.
TEST_F(TweenSafety, CallbacksMayControlAnyTweenIncludingThemselves) {
    // Kills itself in its update: no more steps, no complete.
    int selfUpdates = 0;
    bool selfCompleted = false;
    TweenHandle self;
    self = Tween::Value(0.0f, 1.0f, 0.5f, [](float) {})
               .OnUpdate([&] {
                   if (++selfUpdates == 3)
                       self.Kill();
               })
               .OnComplete([&] { selfCompleted = true; });

    // Kills a tween that comes later in this frame's order: the victim does not step again.
    int victimUpdates = 0;
    TweenHandle victim;
    TweenHandle killer = Tween::DelayedCall(0.1f, [&] { victim.Kill(); });
    victim = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { ++victimUpdates; });

    // Completes itself from its update: the end value, one more update, then complete, once.
    std::vector<float> finisherSteps;
    int finisherCompletes = 0;
    TweenHandle finisher;
    finisher = Tween::Value(0.0f, 8.0f, 1.0f, [](float) {})
                   .OnUpdate([&](float p) {
                       finisherSteps.push_back(p);
                       if (finisherSteps.size() == 2)
                           finisher.Complete();
                   })
                   .OnComplete([&] { ++finisherCompletes; });

    // Starts enough tweens from its complete callback to grow the pool while the callback runs.
    std::vector<TweenHandle> spawned;
    Tween::DelayedCall(0.05f, [&] {
        for (int i = 0; i < 1000; ++i)
            spawned.push_back(Tween::DelayedCall(0.1f, [] {}));
    });

    RunFrames(120);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_FALSE(selfCompleted);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(victimUpdates, 5);  // frames 1 to 5; the killer fires at frame 6 before the victim steps
    EXPECT_FALSE(killer.IsActive());
    ASSERT_EQ(finisherSteps.size(), 3u);
    EXPECT_NEAR(finisherSteps[1], 2.0f / 60, 1e-6f);
    EXPECT_EQ(finisherSteps[2], 1.0f);
    EXPECT_EQ(finisherCompletes, 1);
    for (const TweenHandle& h : spawned)
        EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(system().ActiveCount(), 0u);
}

// A tween paused from its own update resumes where it stopped.
TEST_F(TweenSafety, PausedFromItsOwnUpdateResumesWhereItStopped) {
    float value = 0;
    TweenHandle h;
    h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnUpdate([&](float p) {
        if (p >= 0.5f)
            h.Pause();
    });
    RunFrames(100);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(h.IsActive());
    h.OnUpdate([] {});
    h.Play();
    RunFrames(29);
    EXPECT_NEAR(value, 59.0f / 60.0f, 1e-4f);
    RunFrames(1);
    EXPECT_FALSE(h.IsActive());
}

// A handle stays dead once its tween ends, even after its pool slot is reused.
TEST_F(TweenSafety, StaleHandlesNeverReachANewTween) {
    TweenHandle old = Tween::DelayedCall(0.0f, [] {});
    RunFrames(2);
    EXPECT_FALSE(old.IsActive());
    bool fired = false;
    TweenHandle fresh = Tween::DelayedCall(0.5f, [&] { fired = true; });
    EXPECT_EQ(fresh.slot(), old.slot());  // the slot is recycled
    old.Kill();
    old.Pause();
    old.SetDelay(10.0f);
    RunFrames(30);
    EXPECT_TRUE(fired);
}

TEST_F(TweenSafety, IsTweeningAndKillAllMatchTargetsAndTheirObject) {
    GameObject* panel = Make("panel");
    GameObject* other = Make("other");
    Transform& t = *panel->transform();
    TweenHandle scale = Tween::Scale(t, 1.0f, 1.0f);
    TweenHandle fade = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(panel);
    TweenHandle elsewhere = Tween::Move(*other->transform(), {1, 1, 1}, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(*panel));  // the transform is a component of the panel
    scale.Pause();
    fade.Pause();
    EXPECT_TRUE(Tween::IsTweening(*panel));
    EXPECT_FALSE(Tween::IsTweening(*panel, true));
    EXPECT_EQ(Tween::KillAll(*panel), 2);
    EXPECT_FALSE(Tween::IsTweening(*panel));
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    RunFrames(60);
    EXPECT_FALSE(Tween::IsTweening(*other));  // complete
}

// 100 000 tweens started and finished in waves keep the pool at the size of one wave.
TEST_F(TweenSafety, PoolStaysBounded) {
    auto wave = [&] {
        for (int i = 0; i < 1000; ++i)
            Tween::Value(0.0f, 1.0f, 0.02f, [](float) {});
        RunFrames(3);
    };
    for (int i = 0; i < 10; ++i)
        wave();
    size_t capacity = system().Capacity();
    EXPECT_LE(capacity, 1024u);
    for (int i = 0; i < 90; ++i)
        wave();
    EXPECT_EQ(system().Capacity(), capacity);
    EXPECT_EQ(system().ActiveCount(), 0u);
}

}  // namespace
}  // namespace dw::test
