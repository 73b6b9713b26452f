// What a stage's look costs a run's frame: level 1 (the yard, the most scenery of the shipped
// levels) drawn from the chase camera with its ground and merged scenery, then with them switched
// off. The counters are the draw calls of each frame (the shadow pass included) and the time to
// draw one; the "ratio" is the frame's draw time with the scenery over the time without it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr int kFrames = 60;
const char* const kSceneryObjects[] = {"Ground", "Scenery", "Wire", "Sea"};

// Draws kFrames frames; returns the seconds per drawn frame.
double DrawFrames(dw::RenderSystem& render) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        render.ReadPixels();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_SceneryDrawCost(benchmark::State& state) {
    bench::GameSession session("00_Splash");
    std::string problem;
    std::vector<std::string> lines = bench::IntoLevelRun();
    lines.push_back("press UpArrow");
    lines.push_back("wait 3");
    lines.push_back("release UpArrow");
    if (!session.Run(lines, problem)) {
        state.SkipWithError(("the run did not start: " + problem).c_str());
        return;
    }
    auto* render = session.engine().GetModule<dw::RenderSystem>();
    dw::GameObject* segment = dw::GameObject::Find("LevelPatchHodler/Level01(Clone)");
    if (!render || !render->gpuAvailable() || !segment) {
        state.SkipWithError("no GL context or no placed level");
        return;
    }
    std::vector<dw::GameObject*> scenery;
    for (const char* name : kSceneryObjects) {
        if (dw::Transform* child = segment->transform()->Find(name))
            scenery.push_back(child->gameObject());
    }
    double with = 0, without = 0;
    int callsWith = 0, callsWithout = 0;
    for (auto _ : state) {
        double frame = DrawFrames(*render);
        with += frame;
        callsWith = render->drawCalls();
        for (dw::GameObject* go : scenery)
            go->SetActive(false);
        without += DrawFrames(*render);
        callsWithout = render->drawCalls();
        for (dw::GameObject* go : scenery)
            go->SetActive(true);
        state.SetIterationTime(frame);
    }
    auto iterations = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = callsWith;
    state.counters["drawCalls_without_scenery"] = callsWithout;
    state.counters["frame_ms"] = with * 1000.0 / iterations;
    state.counters["frame_ms_without_scenery"] = without * 1000.0 / iterations;
    state.counters["ratio"] = without > 0 ? with / without : 0.0;
}

}  // namespace

BENCHMARK(BM_SceneryDrawCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
