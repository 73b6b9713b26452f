/*
 * Owns the scenes and replaces them on request. LoadScene records a name and LoadSceneAsync queues
 * an operation; ProcessLoads turns either into a built scene, and SwitchTo makes it active,
 * destroys the old scenes' objects and lets the new ones run. The surviving-objects scene and the
 * template scene stand outside this exchange, and their objects are destroyed only in
 * UnloadEverything.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/ContentLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dw {

namespace {
// Objects built per frame by a background load, so that its progress can be seen.
constexpr int kObjectsPerFrame = 8;
}  // namespace

// An empty live scene is made active from the start, so there is an active scene before the first
// load. The template scene is deliberately not set live.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Role::DontDestroyOnLoad);
    dontDestroy_->SetLive(true);
    templates_ = std::make_unique<Scene>("Templates", -1, Scene::Role::Templates);
    auto untitled = std::make_unique<Scene>("Untitled", -1, Scene::Role::Normal);
    untitled->SetLive(true);
    active_ = untitled.get();
    scenes_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) {
    buildList_ = std::move(sceneNames);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::ScenePath(const std::string& name) const {
    return "Scenes/" + name;
}

// The scene of surviving objects is included, last; the template scene is not.
std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& s : scenes_)
        result.push_back(s.get());
    result.push_back(dontDestroy_.get());
    return result;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name), Scene::Role::Normal);
    scene->SetLive(true);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    return raw;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene == active_)
        return;
    // A copy of the description, so listeners can use it whatever happens to the scene itself.
    SceneInfo previous = active_ ? active_->Info() : SceneInfo{};
    active_ = scene;
    activeSceneChanged.Invoke(previous, scene->Info());
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go)
        return;
    // Scenes own root objects only, so a child cannot move alone: its whole tree goes.
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go)
        Debug::LogWarning("DontDestroyOnLoad works on root objects; moving the root of " + go->name());
    Scene* from = root->scene();
    if (from == dontDestroy_.get())
        return;
    auto& roots = from->RootsInternal();
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == root; });
    if (it == roots.end())
        return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    owned->scene_ = dontDestroy_.get();
    dontDestroy_->RootsInternal().push_back(std::move(owned));
}

bool SceneManager::LoadScene(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list and cannot be loaded");
        return false;
    }
    // One name is held, so a second call in the same frame replaces the first. Inside a frame,
    // true means only that the request was accepted.
    pendingLoad_ = name;
    if (!engine_.inFrame_) {
        ProcessLoads();
        return !pendingLoadFailed_;
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list and cannot be loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    // Background loads run one at a time, in the order they were asked for.
    loads_.push_back(op);
    return op;
}

// Does one piece of work per call. An immediate load goes first, and the background queue waits
// for a later call.
void SceneManager::ProcessLoads() {
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        // Emptied before the switch, so that a load requested by a callback during SwitchTo is not
        // wiped out afterwards.
        pendingLoad_.clear();
        auto scene = std::make_unique<Scene>(name, BuildIndexOf(name), Scene::Role::Normal);
        SceneBuilder builder(ScenePath(name), scene.get());
        builder.BuildAll();
        for (const auto& e : builder.errors())
            Debug::LogError(e.ToString());
        // Read by LoadScene when it ran the load itself. The switch below happens either way.
        pendingLoadFailed_ = builder.Failed();
        SwitchTo(std::move(scene));
        return;
    }
    if (loads_.empty())
        return;
    // This shared copy keeps the operation alive after it leaves the queue below.
    auto op = loads_.front();
    if (!op->builder) {
        op->pendingScene =
            std::make_unique<Scene>(op->sceneName_, BuildIndexOf(op->sceneName_), Scene::Role::Normal);
        op->builder = std::make_unique<SceneBuilder>(ScenePath(op->sceneName_), op->pendingScene.get());
        op->progress_ = 0.0f;
        return;  // the file is read on the next frame's step
    }
    if (!op->builder->Step(kObjectsPerFrame)) {
        // Building fills the range up to 0.9: a builder at 0.5 shows as 0.45.
        op->progress_ = 0.9f * op->builder->Progress();
        return;
    }
    // The progress value doubles as the marker that the 0.9 frame has been shown; the next call
    // passes this test and switches.
    if (op->progress_ < 0.9f) {
        // Built: report 0.9 for one frame, then switch.
        for (const auto& e : op->builder->errors())
            Debug::LogError(e.ToString());
        op->progress_ = 0.9f;
        return;
    }
    loads_.erase(loads_.begin());
    // The builder was given a plain pointer to the scene, so it goes before the scene is handed
    // on.
    op->builder.reset();
    SwitchTo(std::move(op->pendingScene));
    op->progress_ = 1.0f;
    // Set after SwitchTo, so callbacks run by the switch still see the operation as not done.
    op->done_ = true;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> scene) {
    // Unload every normal scene, running destruction callbacks.
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    // The new scene is active before the old objects are destroyed, so their destruction callbacks
    // already see it as current.
    Scene* incoming = scene.get();
    scenes_.push_back(std::move(scene));
    SceneInfo previous = active_ ? active_->Info() : SceneInfo{};
    active_ = incoming;
    for (auto& s : old)
        DestroyRoots(*s);
    old.clear();
    // The incoming objects start to run only once the old ones are gone; setting the scene live
    // comes first, then each root is refreshed.
    incoming->SetLive(true);
    for (GameObject* root : incoming->GetRootGameObjects())
        root->RefreshTree();
    activeSceneChanged.Invoke(previous, incoming->Info());
}

void SceneManager::DestroyRoots(Scene& scene) {
    auto roots = scene.GetRootGameObjects();
    // Destroying one root may take others with it, so each is held by a reference and checked
    // again before its turn. Going backwards destroys later roots first.
    std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (GameObject* root = it->Get())
            engine_.DestroyNow(root);
    }
}

void SceneManager::UnloadEverything() {
    // Unfinished loads are dropped first, and templates go last, after the objects of the other
    // scenes.
    loads_.clear();
    for (auto& s : scenes_)
        DestroyRoots(*s);
    DestroyRoots(*dontDestroy_);
    DestroyRoots(*templates_);
}

}  // namespace dw

namespace dw {
// Defined here because the unique_ptr to SceneBuilder needs the complete type, which the header
// only declares.
AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;
}  // namespace dw
