#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dw {

class Behaviour;
class Component;
class SceneManager;

/// How the engine runs.
struct EngineConfig {
    /// No window and no audio device: the offscreen or null back ends.
    bool headless = true;
    /// Every frame advances game time by `fixedFrameSeconds` instead of the wall clock.
    bool fixedClock = true;
    /// The frame length of the fixed clock.
    double fixedFrameSeconds = 1.0 / 60.0;
    /// The content folder (scenes, templates, data assets).
    std::string contentDir;
    /// The persistent data folder; empty picks DENTWORK_DATA_DIR or the per-user folder.
    std::string dataDir;
    /// Whether the game counts as playing (false models an editing tool).
    bool isPlaying = true;
};

/// The engine: owns the scenes, the modules and the frame loop. One exists at a time.
class Engine {
public:
    /// A factory for a module; `order` sorts modules (lower runs first in each phase).
    using ModuleFactory = std::function<std::unique_ptr<EngineModule>(Engine&)>;

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; only valid while one exists.
    static Engine& Current();
    /// True while an engine exists.
    static bool Exists();
    /// Registers a module factory; engines made afterwards create the module.
    static void RegisterModule(int order, ModuleFactory factory);

    /// Runs one frame of `deltaSeconds` (the fixed clock's frame when negative).
    void RunFrame(double deltaSeconds = -1.0);
    /// Runs `frames` frames.
    void RunFrames(int frames);
    /// Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    /// Runs until Quit, or the frame or time limit (0 means none). Returns the exit code.
    int Run(int maxFrames = 0, double maxSeconds = 0.0);
    /// Runs `step` before every frame of Run's loop, outside any frame: a host's own per-frame work
    /// (a browser page's automation console). An empty function clears it.
    void SetBetweenFrames(std::function<void()> step) { betweenFrames_ = std::move(step); }
    /// Asks the loop to stop after this frame.
    void RequestQuit(int exitCode = 0);
    /// True once quitting has been asked for.
    bool QuitRequested() const { return quitRequested_; }
    /// The configuration the engine was made with.
    const EngineConfig& config() const { return config_; }
    /// The scene manager.
    SceneManager& scenes() { return *scenes_; }

    /// The module of type T, or null.
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        }
        return nullptr;
    }

    /// Defers creation callbacks while a tree of objects is built (loading, cloning).
    void SuspendActivation() { ++activationSuspended_; }
    /// Ends a SuspendActivation; the builder then refreshes the trees it made.
    void ResumeActivation() { --activationSuspended_; }
    /// True while creation callbacks are deferred.
    bool ActivationSuspended() const { return activationSuspended_ > 0; }
    /// True when the end of this frame will change the scenes: objects wait to be destroyed, or a
    /// scene load is asked for or under way.
    bool SceneChangesPending() const;

    // Engine-internal bookkeeping.
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void OnComponentLive(Component* component);
    void OnComponentDead(Component* component);
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour* owner);
    /// Calls OnApplicationQuit on every live component that has it.
    void BroadcastQuit();

private:
    friend class SceneManager;
    struct HookList {
        std::vector<Component*> items;
        int iterating = 0;
        bool holes = false;
        void Add(Component* c, int& slot);
        void Remove(int& slot);
        void Compact(int listIndex);
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        RoutineId id;
        uint64_t suspendedAt;
        bool running = false;
        bool stopped = false;
    };

    void RunStarts();
    void RunHook(int listIndex, void (Component::*hook)());
    void ResumeRoutines(bool fixedPhase);
    void Resume(RoutineEntry& entry);
    void RemoveFinishedRoutines();
    void StopEntry(RoutineEntry& entry);
    void ProcessDestroyQueue();

    EngineConfig config_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    HookList hooks_[3];  // Update, FixedUpdate, LateUpdate
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<RoutineEntry> routines_;
    std::function<void()> betweenFrames_;
    RoutineId nextRoutineId_ = 1;
    uint64_t fixedStepCount_ = 0;
    double fixedAccumulator_ = 0.0;
    double lastWallClock_ = -1.0;
    int activationSuspended_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitBroadcast_ = false;
    int exitCode_ = 0;
};

}  // namespace dw
