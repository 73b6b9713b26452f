#include <benchmark/benchmark.h>

#include "engine/EngineAreas.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

namespace {

// A behaviour with no per-frame hook: it must cost nothing per frame.
class Idle : public dw::Behaviour {};

// A behaviour with an Update that does a little work.
class Ticking : public dw::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

template <class T>
void FrameWith(benchmark::State& state) {
    dw::RegisterEngineAreas();
    dw::Debug::SetConsoleOutput(false);
    dw::Engine engine({});
    for (int i = 0; i < state.range(0); ++i)
        dw::GameObject::Create("o")->AddComponent<T>();
    for (auto _ : state)
        engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Frame cost with N idle behaviours next to N ticking ones: idle ones should add nothing.
void BM_FrameIdleBehaviours(benchmark::State& state) {
    FrameWith<Idle>(state);
}
void BM_FrameTickingBehaviours(benchmark::State& state) {
    FrameWith<Ticking>(state);
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(0)->Arg(10000);
BENCHMARK(BM_FrameTickingBehaviours)->Arg(10000);

// A deep copy of a 100-object tree, references remapped.
void BM_InstantiateTree(benchmark::State& state) {
    dw::RegisterEngineAreas();
    dw::Debug::SetConsoleOutput(false);
    dw::Engine engine({});
    dw::GameObject* root = dw::GameObject::Create("root");
    for (int i = 0; i < 10; ++i) {
        dw::GameObject* branch = dw::GameObject::Create("branch", root->transform());
        for (int j = 0; j < 9; ++j)
            dw::GameObject::Create("leaf", branch->transform());
    }
    for (auto _ : state) {
        dw::GameObject* copy = dw::Instantiate(root);
        dw::Object::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateTree);

}  // namespace
