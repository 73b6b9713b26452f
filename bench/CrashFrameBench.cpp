// Frame times of the crash sandbox's car driven flat out into the wall (headless, the shipped
// scene): frames in which the player vehicle's collision event fired (collision dispatch, dents,
// panel strength, joint breaks) against the frames of the same runs that only cruised.
// The "ratio" counter is the crash frames' 99th percentile over the cruising frames'; target 1.3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/vehiclekit/CarController.h"

namespace {

constexpr int kFrames = 420;  // seven seconds: the run-up, the wall and pushing against it
constexpr int kRunUpFrames = 30;

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0.0;
    auto at = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(at), samples.end());
    return samples[at];
}

void BM_CrashFrameP99OverCruising(benchmark::State& state) {
    std::vector<double> crash, cruise;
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
            auto start = std::chrono::steady_clock::now();
            session.engine().RunFrame();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            if (i < kRunUpFrames)
                continue;
            (hit ? crash : cruise).push_back(seconds);
        }
        dw::CarController::OnPlayerCollision().Unsubscribe(id);
        state.SetIterationTime(total);
    }
    double crashP99 = Percentile(crash, 0.99), cruiseP99 = Percentile(cruise, 0.99);
    state.counters["crash_frames"] = static_cast<double>(crash.size());
    state.counters["crash_median_ms"] = Percentile(crash, 0.5) * 1000.0;
    state.counters["cruise_median_ms"] = Percentile(cruise, 0.5) * 1000.0;
    state.counters["crash_p99_ms"] = crashP99 * 1000.0;
    state.counters["cruise_p99_ms"] = cruiseP99 * 1000.0;
    state.counters["ratio"] = cruiseP99 > 0 ? crashP99 / cruiseP99 : 0.0;
}

}  // namespace

BENCHMARK(BM_CrashFrameP99OverCruising)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
