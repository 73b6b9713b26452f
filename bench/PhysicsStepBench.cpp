// 500 boxes and 20 joints falling onto a floor: stepping through the engine's physics layer
// (teleport checks, pose write-back, contact tracking and callbacks) against a bare
// btDiscreteDynamicsWorld::stepSimulation of the same Bullet world, in the same process.
// The "ratio" counter is layer time / bare time; the target is at most 1.2.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/EngineAreas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 500;
constexpr int kJoints = 20;
constexpr int kSteps = 150;  // three seconds: the fall, the landing and the settling

/// A fresh engine holding the scene; the world is flushed so both runs start from the same state.
std::unique_ptr<dw::Engine> BuildScene() {
    dw::RegisterEngineAreas();
    dw::EngineConfig config;
    config.dataDir = (std::filesystem::temp_directory_path() / "dentwork-bench").string();
    auto engine = std::make_unique<dw::Engine>(config);
    auto* floor = dw::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<dw::BoxCollider>()->SetSize({100, 1, 100});
    std::vector<dw::Rigidbody*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = dw::GameObject::Create("Box");
        int x = i % 10, z = (i / 10) % 10, y = i / 100;
        box->transform()->SetPosition({x * 1.5f - 7.0f, 2.0f + y * 1.5f, z * 1.5f - 7.0f});
        box->AddComponent<dw::BoxCollider>();
        bodies.push_back(box->AddComponent<dw::Rigidbody>());
    }
    using M = dw::ConfigurableJointMotion;
    for (int j = 0; j < kJoints; ++j) {
        dw::Rigidbody* a = bodies[static_cast<size_t>(2 * j)];
        auto* joint = a->gameObject()->AddComponent<dw::ConfigurableJoint>();
        joint->SetConnectedBody(bodies[static_cast<size_t>(2 * j + 1)]);
        joint->SetAnchor({0.75f, 0, 0});
        joint->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Free, M::Free, M::Free);
    }
    engine->GetModule<dw::PhysicsWorld>()->Flush();
    return engine;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PhysicsLayerVsBareBullet(benchmark::State& state) {
    dw::Debug::SetConsoleOutput(false);
    double layerTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        double layer = 0;
        {
            auto engine = BuildScene();
            float step = dw::Time::fixedDeltaTime();
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kSteps; ++i)
                engine->RunFrame(step);
            layer = Seconds(std::chrono::steady_clock::now() - start);
        }
        double bare = 0;
        {
            auto engine = BuildScene();
            btDiscreteDynamicsWorld& world = engine->GetModule<dw::PhysicsWorld>()->bulletWorld();
            // The bare run steps the same Bullet world without the layer's callbacks.
            world.setInternalTickCallback(nullptr, nullptr, true);
            world.setInternalTickCallback(nullptr, nullptr, false);
            float step = dw::Time::fixedDeltaTime();
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kSteps; ++i)
                world.stepSimulation(step, 1, step);
            bare = Seconds(std::chrono::steady_clock::now() - start);
        }
        layerTotal += layer;
        bareTotal += bare;
        state.SetIterationTime(layer);
    }
    state.counters["layer_ms_per_step"] =
        layerTotal * 1000.0 / (kSteps * static_cast<double>(state.iterations()));
    state.counters["bare_ms_per_step"] =
        bareTotal * 1000.0 / (kSteps * static_cast<double>(state.iterations()));
    state.counters["ratio"] = bareTotal > 0 ? layerTotal / bareTotal : 0.0;
}

}  // namespace

BENCHMARK(BM_PhysicsLayerVsBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
