#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace dw {

class Engine;
class GameObject;
class SceneBuilder;

/// A background scene load: progress reaches 0.9 when the scene is built, then it switches in.
class AsyncOperation {
public:
    AsyncOperation();
    ~AsyncOperation();
    /// 0 to 0.9 while building, 1 once switched in.
    float progress() const { return progress_; }
    /// True once the new scene is active.
    bool isDone() const { return done_; }
    /// The scene being loaded.
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    std::unique_ptr<SceneBuilder> builder;
    std::unique_ptr<Scene> pendingScene;
    bool failed = false;
};

/// Knows the build list, loads scenes at once or in the background, and keeps the objects that
/// survive scene loads.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// The build list: scene names in order, the splash scene first.
    void SetBuildList(std::vector<std::string> sceneNames);
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// The index of `name` in the build list, or -1.
    int BuildIndexOf(const std::string& name) const;

    /// Loads `name` replacing the loaded scenes: at the end of this frame, or at once outside a frame.
    /// Returns false (with a log error) when the scene is not in the build list, or when it was
    /// loaded at once and its file could not be read.
    bool LoadScene(const std::string& name);
    /// Starts a background load of `name` that switches in once built. Null when unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// The active scene, where new objects go.
    Scene* GetActiveScene() const { return active_; }
    /// Every loaded normal scene.
    std::vector<Scene*> LoadedScenes() const;
    /// Makes an empty live scene (tests, tools); it is listed when `name` is in the build list.
    Scene* CreateScene(const std::string& name);
    /// Makes `scene` the active one and raises activeSceneChanged.
    void SetActiveScene(Scene* scene);
    /// Moves the root of `go` into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* go);
    /// The scene of objects that survive scene loads.
    Scene* DontDestroyScene() const { return dontDestroy_.get(); }
    /// The scene that holds template assets (never live, build index -1).
    Scene* TemplateScene() const { return templates_.get(); }

    /// Raised when the active scene changes, with the previous and the new scene.
    Event<const SceneInfo&, const SceneInfo&> activeSceneChanged;

    /// Engine-internal: advances background loads and performs pending switches (end of frame).
    void ProcessLoads();
    /// True while a load is asked for or under way (ProcessLoads has work to do).
    bool Loading() const { return !pendingLoad_.empty() || !loads_.empty(); }
    /// Engine-internal: destroys every scene's objects (shutdown).
    void UnloadEverything();

private:
    void SwitchTo(std::unique_ptr<Scene> scene);
    void DestroyRoots(Scene& scene);
    std::string ScenePath(const std::string& name) const;

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> dontDestroy_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    std::string pendingLoad_;
    bool pendingLoadFailed_ = false;  // the last immediate load found no readable scene file
};

}  // namespace dw
