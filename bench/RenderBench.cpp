// Draw cost of the heaviest scene on the offscreen driver: 60 dented meshes (about 20k dynamic
// vertices), a shadowing sun and 200 UI quads, with the dynamic upload of the changed range next
// to the same frame uploading whole vertex buffers.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/EngineAreas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiQuads.h"

namespace {

using namespace dw;

constexpr int kMeshes = 60;
constexpr int kDentVertices = 24;  // vertices one contact dent moves per mesh and frame
constexpr int kUiQuads = 200;

class HeavyScene {
public:
    HeavyScene() {
        RegisterEngineAreas();
        Debug::SetConsoleOutput(false);
        EngineConfig config;
        config.headless = true;
        engine = std::make_unique<Engine>(config);
        render = engine->GetModule<RenderSystem>();
        render->SetDrawEveryFrame(true);
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 12, -22});
        camera->transform()->LookAt({0, 0, 0});
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->LookAt({0.4f, -1, 0.3f});
        Mesh* panel = static_cast<Mesh*>(
            Resources::Add("bench/Panel", Primitives::SubdividedBox({2, 1, 2}, {7, 6, 6})));
        for (int i = 0; i < kMeshes; ++i) {
            GameObject* go = GameObject::Create("Panel");
            go->transform()->SetPosition({(i % 10) * 2.2f - 10, 0, (i / 10) * 2.2f - 5});
            auto* filter = go->AddComponent<MeshFilter>();
            filter->SetSharedMesh(panel);
            meshes.push_back(filter);
            go->AddComponent<MeshRenderer>();
        }
        for (auto* filter : meshes)
            vertexCount += filter->mesh()->vertexCount();
    }
    ~HeavyScene() {
        engine.reset();
        Debug::SetConsoleOutput(true);
    }

    // One frame: every mesh takes a small dent, normals follow, the UI is laid out, and drawing
    // is waited for so the GPU's share is counted.
    void Frame() {
        ++frame;
        for (auto* filter : meshes) {
            Mesh* mesh = filter->mesh();
            std::vector<glm::vec3> v = mesh->vertices();
            size_t start = (frame * 7) % (v.size() - kDentVertices);
            for (size_t k = start; k < start + kDentVertices; ++k)
                v[k].y += (frame % 2 ? 0.001f : -0.001f);
            mesh->SetVertices(v);
            mesh->RecalculateNormals();
        }
        UiGeometry quads;
        for (int i = 0; i < kUiQuads; ++i)
            UiQuads::SimpleUv(quads, {(i % 20) * 60.0f, (i / 20) * 40.0f, 50, 30}, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
        UiDrawList::Frame().Add(quads, nullptr, 0);
        engine->RunFrame();
        glFinish();
    }

    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<MeshFilter*> meshes;
    int vertexCount = 0;
    size_t frame = 0;
};

void Run(benchmark::State& state, Mesh::UploadMode mode) {
    HeavyScene scene;
    if (!scene.render->gpuAvailable()) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    Mesh::SetUploadMode(mode);
    scene.Frame();  // first upload of every buffer
    for (auto _ : state)
        scene.Frame();
    Mesh::SetUploadMode(Mesh::UploadMode::ChangedRange);
    state.counters["vertices"] = scene.vertexCount;
    state.counters["drawCalls"] = scene.render->drawCalls();
}

void BM_HeavyFrameChangedRange(benchmark::State& state) {
    Run(state, Mesh::UploadMode::ChangedRange);
}
void BM_HeavyFrameWholeBuffer(benchmark::State& state) {
    Run(state, Mesh::UploadMode::WholeBuffer);
}

// Both modes in one scene, frame by frame, so the ratio compares like with like.
void BM_WholeOverChangedRangeRatio(benchmark::State& state) {
    HeavyScene scene;
    if (!scene.render->gpuAvailable()) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    scene.Frame();
    double seconds[2] = {0, 0};
    for (auto _ : state) {
        for (int m = 0; m < 2; ++m) {
            Mesh::SetUploadMode(m == 0 ? Mesh::UploadMode::ChangedRange : Mesh::UploadMode::WholeBuffer);
            auto start = std::chrono::steady_clock::now();
            scene.Frame();
            seconds[m] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    Mesh::SetUploadMode(Mesh::UploadMode::ChangedRange);
    auto n = static_cast<double>(state.iterations());
    state.counters["changedRangeMs"] = seconds[0] / n * 1000.0;
    state.counters["wholeBufferMs"] = seconds[1] / n * 1000.0;
    state.counters["ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0;
}

}  // namespace

BENCHMARK(BM_HeavyFrameChangedRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrameWholeBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeOverChangedRangeRatio)->Unit(benchmark::kMillisecond);
