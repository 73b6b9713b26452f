// Cost of the tween pass per live tween per frame, against the same animation written by hand, and
// a check that the pass allocates nothing once running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/EngineAreas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace dw;

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDuration = 2.0f;

// An engine with kTweens objects to animate. Each benchmark makes its own before its timed loop,
// so building it is not measured, and it must exist before TweenSystem::Current() is asked for.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<Transform*> transforms;

    Scene() {
        Debug::SetConsoleOutput(false);
        // Runs again for every Scene; calls after the first return at once.
        RegisterEngineAreas();
        engine = std::make_unique<Engine>(EngineConfig{});
        transforms.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i)
            transforms.push_back(GameObject::Create("mover")->transform());
    }
};

// Counts the heap allocations of the frames themselves, not of the benchmark library around them.
struct AllocationsInFrames {
    // Sum over all Begin/End pairs; start holds the counter's reading at the latest Begin, so each
    // End must follow its own Begin.
    uint64_t total = 0;
    uint64_t start = 0;
    void Begin() { start = bench::AllocationCount(); }
    void End() { total += bench::AllocationCount() - start; }
};

// Turns the run into two figures. The inverted rate is seconds per tween: 100 iterations are
// 1,000,000 tween steps, and if they take 0.05 s the counter shows 50 ns. Call it after the loop,
// when the iteration count is final.
void ReportPerTween(benchmark::State& state, const AllocationsInFrames& counted) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    uint64_t allocations = counted.total;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The check is on the total, not the average, so a single allocation in a million frames still
    // marks the run as an error.
    if (allocations != 0)
        state.SkipWithError("the steady-state tween pass allocated on the heap");
}

// Baseline: the same eased back-and-forth local move, written out per transform.
void BM_HandWrittenMoves10k(benchmark::State& state) {
    Scene scene;
    double time = 0.0;
    AllocationsInFrames counted;
    for (auto _ : state) {
        counted.Begin();
        time += kFrame;
        for (size_t i = 0; i < scene.transforms.size(); ++i) {
            // Splits time into whole cycles and a fraction, and runs odd cycles backwards for the
            // yoyo. At time 2.5 with a duration of 2, cycle is 1.25, whole is 1 and p is 0.25,
            // which the odd cycle turns into 0.75.
            double cycle = time / kDuration;
            auto whole = static_cast<long>(cycle);
            float p = static_cast<float>(cycle - static_cast<double>(whole));
            if (whole & 1)
                p = 1.0f - p;
            float eased = Easing::Evaluate(Ease::OutQuad, p);
            scene.transforms[i]->SetLocalPosition(glm::vec3(static_cast<float>(i), 0, 0) +
                                                  glm::vec3(0, 5, 0) * eased);
        }
        // Makes the compiler treat memory as read here, so the position writes cannot be dropped
        // as unused.
        benchmark::ClobberMemory();
        counted.End();
    }
    ReportPerTween(state, counted);
}
BENCHMARK(BM_HandWrittenMoves10k);

// 10 000 live local-move tweens (endless yoyo, eased) stepped once per frame.
void BM_TweenPass10kMoves(benchmark::State& state) {
    Scene scene;
    for (size_t i = 0; i < scene.transforms.size(); ++i) {
        // Start and target match the hand-written baseline: x stays at i while y runs between 0
        // and 5, so the two timings can be compared.
        scene.transforms[i]->SetLocalPosition({static_cast<float>(i), 0, 0});
        Tween::LocalMove(*scene.transforms[i], {static_cast<float>(i), 5, 0}, kDuration)
            .SetEase(Ease::OutQuad)
            .SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
    TweenSystem& system = *TweenSystem::Current();
    double time = 0.0;
    // Three uncounted passes come first, so that allocations made only when the tweens first run
    // stay out of the steady-state figure. RunPass takes the running total of time, not the step,
    // hence the += in its argument.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        system.RunPass(time += kFrame);
    AllocationsInFrames counted;
    for (auto _ : state) {
        counted.Begin();
        system.RunPass(time += kFrame);
        counted.End();
    }
    ReportPerTween(state, counted);
}
BENCHMARK(BM_TweenPass10kMoves);

// 10 000 live value tweens with an update callback each (count-ups, fades).
void BM_TweenPass10kValuesWithCallbacks(benchmark::State& state) {
    Scene scene;
    // Sized once and never resized, because the callbacks below keep raw pointers to its elements.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        Tween::Value(0.0f, 100.0f, kDuration, [slot](float v) {
            *slot = v;
        }).OnUpdate([slot](float) {
              // Forces the value to be really stored and read, so the callback keeps a cost to
              // measure.
              benchmark::DoNotOptimize(*slot);
          }).SetLoops(kEndlessLoops, LoopType::Restart);
    }
    TweenSystem& system = *TweenSystem::Current();
    double time = 0.0;
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        system.RunPass(time += kFrame);
    AllocationsInFrames counted;
    for (auto _ : state) {
        counted.Begin();
        system.RunPass(time += kFrame);
        counted.End();
    }
    ReportPerTween(state, counted);
}
BENCHMARK(BM_TweenPass10kValuesWithCallbacks);

// A steady flow: 10 000 short tweens started and finished per frame reuse the pool.
void BM_TweenChurn10kPerFrame(benchmark::State& state) {
    Scene scene;
    TweenSystem& system = *TweenSystem::Current();
    double time = 0.0;
    // Starts a tween on each transform and then runs one pass. The 0.01 s duration is shorter than
    // the step of 1/60 s, about 0.0167 s, so the tweens are too short to last over several frames.
    auto frame = [&] {
        for (Transform* t : scene.transforms)
            Tween::Scale(*t, 2.0f, 0.01f);
        system.RunPass(time += kFrame);
    };
    // Whole frames are warmed up here, not just passes, since starting the tweens is part of what
    // is measured.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        frame();
    AllocationsInFrames counted;
    for (auto _ : state) {
        // Unlike in the other tween benchmarks, the counted span includes creating the tweens, so
        // that must not allocate either.
        counted.Begin();
        frame();
        counted.End();
    }
    ReportPerTween(state, counted);
}
BENCHMARK(BM_TweenChurn10kPerFrame);

}  // namespace
