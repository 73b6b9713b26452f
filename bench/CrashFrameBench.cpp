// Frame times of the crash sandbox's car driven flat out into the wall (headless, the shipped
// scene): frames in which the player vehicle's collision event fired (collision dispatch, dents,
// panel strength, joint breaks) against the frames of the same runs that only cruised.
// The "ratio" counter is the crash frames' 99th percentile over the cruising frames'; target 1.3.
// The allocation counters are the heap allocations of a frame, on average, of each kind.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameSession.h"
#include "bench/support/Percentile.h"
#include "engine/core/Engine.h"
#include "engine/vehiclekit/CarController.h"

namespace {

constexpr int kFrames = 420;  // seven seconds: the run-up, the wall and pushing against it
constexpr int kRunUpFrames = 30;

void BM_CrashFrameP99OverCruising(benchmark::State& state) {
    std::vector<double> crash, cruise;
    uint64_t crashAllocations = 0, cruiseAllocations = 0;
    for (auto _ : state) {
        bench::GameSession session("CrashSandbox");
        std::string problem;
        if (!session.Run({"frames 2", "press UpArrow"}, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        bool hit = false;
        auto id = dw::CarController::OnPlayerCollision().Subscribe(
            [&](dw::CarController&, const dw::Collision&) { hit = true; });
        double total = 0;
        for (int i = 0; i < kFrames; ++i) {
            hit = false;
            const uint64_t allocationsBefore = dw::bench::AllocationCount();
            auto start = std::chrono::steady_clock::now();
            session.engine().RunFrame();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const uint64_t allocations = dw::bench::AllocationCount() - allocationsBefore;
            total += seconds;
            if (i < kRunUpFrames)
                continue;
            (hit ? crash : cruise).push_back(seconds);
            (hit ? crashAllocations : cruiseAllocations) += allocations;
        }
        dw::CarController::OnPlayerCollision().Unsubscribe(id);
        state.SetIterationTime(total);
    }
    double crashP99 = dw::bench::Percentile(crash, 0.99), cruiseP99 = dw::bench::Percentile(cruise, 0.99);
    state.counters["crash_frames"] = static_cast<double>(crash.size());
    state.counters["crash_median_ms"] = dw::bench::Percentile(crash, 0.5) * 1000.0;
    state.counters["cruise_median_ms"] = dw::bench::Percentile(cruise, 0.5) * 1000.0;
    state.counters["crash_p99_ms"] = crashP99 * 1000.0;
    state.counters["cruise_p99_ms"] = cruiseP99 * 1000.0;
    state.counters["crash_allocs_per_frame"] =
        crash.empty() ? 0.0 : static_cast<double>(crashAllocations) / static_cast<double>(crash.size());
    state.counters["cruise_allocs_per_frame"] =
        cruise.empty() ? 0.0 : static_cast<double>(cruiseAllocations) / static_cast<double>(cruise.size());
    state.counters["ratio"] = cruiseP99 > 0 ? crashP99 / cruiseP99 : 0.0;
}

}  // namespace

BENCHMARK(BM_CrashFrameP99OverCruising)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
