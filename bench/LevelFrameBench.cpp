// A frame of a level run (the shipped game, headless, level 1 with the gas held) against a bare
// Bullet world built from the same bodies, joints and vehicle: a second, identical session is
// driven to the same moment and its Bullet world is stepped directly as many times as the
// frames stepped physics, with the physics layer's contact collection taken off.
// The "ratio" counter is frame time / bare step time over the same stretch (the median of the
// iterations' ratios); the target is 1.5.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/GameSession.h"
#include "bench/support/Percentile.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kFrames = 600;  // ten seconds of driving down the track

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

bool IntoTheRun(bench::GameSession& session, benchmark::State& state) {
    std::string problem;
    std::vector<std::string> lines = bench::IntoLevelRun();
    lines.push_back("press UpArrow");
    lines.push_back("wait 1");
    if (session.Run(lines, problem))
        return true;
    state.SkipWithError(("the run did not start: " + problem).c_str());
    return false;
}

void BM_LevelFrameOverBareBullet(benchmark::State& state) {
    double frameTotal = 0, bareTotal = 0;
    long steps = 0;
    std::vector<double> ratios;  // per pair of sessions: their median resists a busy machine
    for (auto _ : state) {
        double frameSeconds = 0;
        long runSteps = 0;
        {
            bench::GameSession run("00_Splash");
            if (!IntoTheRun(run, state))
                return;
            double fixedStart = dw::Time::fixedTime();
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i)
                run.engine().RunFrame();
            double seconds = Seconds(std::chrono::steady_clock::now() - start);
            runSteps = std::lround((dw::Time::fixedTime() - fixedStart) / dw::Time::fixedDeltaTime());
            frameTotal += seconds;
            frameSeconds = seconds;
            state.SetIterationTime(seconds);
        }
        {
            bench::GameSession bare("00_Splash");
            if (!IntoTheRun(bare, state))
                return;
            auto* physics = bare.engine().GetModule<dw::PhysicsWorld>();
            btDiscreteDynamicsWorld& world = physics->bulletWorld();
            // Contact collection and joint-break checks are the layer's; the pre-tick that moves
            // the stand-ins of joints connected without mass stays, as it is part of those joints.
            world.setInternalTickCallback(nullptr, physics, false);  // keeps the user pointer
            float step = dw::Time::fixedDeltaTime();
            int substeps = physics->substeps();
            auto start = std::chrono::steady_clock::now();
            for (long i = 0; i < runSteps; ++i)
                world.stepSimulation(step, substeps, step / static_cast<float>(substeps));
            double bareSeconds = Seconds(std::chrono::steady_clock::now() - start);
            bareTotal += bareSeconds;
            if (bareSeconds > 0)
                ratios.push_back(frameSeconds / bareSeconds);
        }
        steps += runSteps;
    }
    auto frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameTotal * 1000.0 / frames;
    state.counters["bare_ms_per_frame"] = bareTotal * 1000.0 / frames;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
    state.counters["ratio"] = dw::bench::Percentile(ratios, 0.5);
}

}  // namespace

BENCHMARK(BM_LevelFrameOverBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
