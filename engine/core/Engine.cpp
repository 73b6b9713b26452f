#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace dw {

namespace {

Engine* currentEngine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 5;
constexpr double kMaxFrameDelta = 0.1;
enum HookListIndex { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

std::multimap<int, Engine::ModuleFactory>& moduleFactories() {
    static std::multimap<int, Engine::ModuleFactory> factories;
    return factories;
}

double WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    time_ = fixedTime_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (currentEngine)
        Debug::LogError("An engine already exists; the new one replaces it as current");
    currentEngine = this;
    Time::Reset();
    Application::Configure(config_);
    scenes_ = std::make_unique<SceneManager>(*this);
    for (auto& [order, factory] : moduleFactories()) {
        if (auto module = factory(*this))
            modules_.push_back(std::move(module));
    }
}

Engine::~Engine() {
    for (auto& m : modules_)
        m->Shutdown();
    // Scenes go first, while the modules their components talk to still exist.
    scenes_->UnloadEverything();
    ProcessDestroyQueue();
    Resources::UnloadAll();
    for (auto& entry : routines_) {
        if (entry.handle)
            entry.handle.destroy();
    }
    routines_.clear();
    // Cached assets go while the modules that hold their GPU or audio resources still exist.
    Resources::UnloadAll();
    scenes_.reset();
    while (!modules_.empty())
        modules_.pop_back();
    if (currentEngine == this)
        currentEngine = nullptr;
}

Engine& Engine::Current() {
    return *currentEngine;
}
bool Engine::Exists() {
    return currentEngine != nullptr;
}

void Engine::RegisterModule(int order, ModuleFactory factory) {
    moduleFactories().emplace(order, std::move(factory));
}

// ---------------------------------------------------------------------------------------------
// The frame, in this order:
//  1. Input: every module's BeginFrame turns platform events into key, pointer, touch and gamepad
//     state; pointer events go to the UI.
//  2. Start, for every enabled behaviour that has not started yet.
//  3. Fixed steps, as many as the accumulated game time asks (0.02 s each, at most 5 a frame):
//     FixedUpdate, then routines waiting for the fixed step, then each module's FixedStep (Bullet
//     steps, body poses go to transforms, then trigger enter/exit, collision enter and joint break
//     callbacks are delivered; no game callback runs inside the physics step itself).
//  4. Update, then routines waiting for the next frame, for seconds or for a condition, then each
//     module's AfterUpdate (tweens and delayed calls).
//  5. LateUpdate, then each module's Render (3D, then UI canvases), then end-of-frame destruction,
//     then scene loading and switching, then each module's EndFrame.
// Behaviours that override none of the per-frame hooks are in none of the lists and cost nothing.
// ---------------------------------------------------------------------------------------------
void Engine::RunFrame(double deltaSeconds) {
    if (deltaSeconds < 0) {
        if (config_.fixedClock) {
            deltaSeconds = config_.fixedFrameSeconds;
        } else {
            double now = WallClockSeconds();
            deltaSeconds = lastWallClock_ < 0 ? config_.fixedFrameSeconds : now - lastWallClock_;
            lastWallClock_ = now;
        }
    }
    inFrame_ = true;
    double unscaled = std::min(deltaSeconds, kMaxFrameDelta);
    double scaled = unscaled * Time::timeScale_;
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
    Time::unscaledTime_ += unscaled;
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;

    for (auto& m : modules_)
        m->BeginFrame();  // 1
    RunStarts();          // 2

    fixedAccumulator_ += scaled;  // 3
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        ++steps;
        ++fixedStepCount_;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        RunHook(kFixedList, &Component::FixedUpdate);
        ResumeRoutines(true);
        for (auto& m : modules_)
            m->FixedStep();
        Time::inFixedStep_ = false;
    }
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = std::min(fixedAccumulator_, 1.0 * Time::fixedDeltaTime_);

    RunHook(kUpdateList, &Component::Update);  // 4
    ResumeRoutines(false);
    for (auto& m : modules_)
        m->AfterUpdate();

    RunHook(kLateList, &Component::LateUpdate);  // 5
    for (auto& m : modules_)
        m->Render();
    ProcessDestroyQueue();
    RemoveFinishedRoutines();
    scenes_->ProcessLoads();
    ProcessDestroyQueue();
    for (auto& m : modules_)
        m->EndFrame();
    inFrame_ = false;
}

bool Engine::SceneChangesPending() const {
    return !destroyQueue_.empty() || scenes_->Loading();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        RunFrame();
}

void Engine::RunSeconds(double seconds) {
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end && !quitRequested_)
        RunFrame();
}

int Engine::Run(int maxFrames, double maxSeconds) {
#ifdef __EMSCRIPTEN__
    // In a browser the page owns the loop: one frame per animation frame, and this call never
    // returns (the caller's stack, and the engine on it, stay alive). Frame limits do not apply.
    (void)maxFrames;
    (void)maxSeconds;
    emscripten_set_main_loop_arg(
        [](void* engine) {
            auto* self = static_cast<Engine*>(engine);
            if (self->betweenFrames_)
                self->betweenFrames_();
            self->RunFrame();
            if (self->quitRequested_) {
                self->BroadcastQuit();
                emscripten_cancel_main_loop();
            }
        },
        this, 0, true);
#endif
    int frames = 0;
    double start = Time::unscaledTime();
    while (!quitRequested_) {
        if (betweenFrames_)
            betweenFrames_();
        RunFrame();
        ++frames;
        if (maxFrames > 0 && frames >= maxFrames)
            break;
        if (maxSeconds > 0 && Time::unscaledTime() - start >= maxSeconds - 1e-9)
            break;
    }
    BroadcastQuit();
    return exitCode_;
}

void Engine::RequestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::BroadcastQuit() {
    if (quitBroadcast_)
        return;
    quitBroadcast_ = true;
    std::vector<Ref<Component>> targets;
    for (Object* o : Object::AllLiveObjects()) {
        auto* c = dynamic_cast<Component*>(o);
        if (c && (c->Hooks() & kHookQuit) && c->awoken_)
            targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get())
            c->OnApplicationQuit();
    }
}

void Engine::RunStarts() {
    // Starts may enable further components; they join the queue and start in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c || !c->live_ || c->started_ || c->pendingDestroy_)
            continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void Engine::RunHook(int listIndex, void (Component::*hook)()) {
    HookList& list = hooks_[listIndex];
    ++list.iterating;
    size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (!c || c->pendingDestroy_)
            continue;
        if ((c->hooks_ & kHookStart) && !c->started_)
            continue;  // Start always comes first
        (c->*hook)();
    }
    --list.iterating;
    if (list.iterating == 0 && list.holes)
        list.Compact(listIndex);
}

void Engine::HookList::Add(Component* c, int& slot) {
    slot = static_cast<int>(items.size());
    items.push_back(c);
}

void Engine::HookList::Remove(int& slot) {
    if (slot < 0)
        return;
    items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    holes = true;
}

void Engine::HookList::Compact(int listIndex) {
    size_t out = 0;
    for (Component* c : items) {
        if (!c)
            continue;
        c->hookSlots_[listIndex] = static_cast<int>(out);
        items[out++] = c;
    }
    items.resize(out);
    holes = false;
}

void Engine::OnComponentLive(Component* c) {
    if (c->hooks_ & kHookUpdate)
        hooks_[kUpdateList].Add(c, c->hookSlots_[kUpdateList]);
    if (c->hooks_ & kHookFixedUpdate)
        hooks_[kFixedList].Add(c, c->hookSlots_[kFixedList]);
    if (c->hooks_ & kHookLateUpdate)
        hooks_[kLateList].Add(c, c->hookSlots_[kLateList]);
    if ((c->hooks_ & kHookStart) && !c->started_)
        startQueue_.emplace_back(c);
}

void Engine::OnComponentDead(Component* c) {
    for (int i = 0; i < 3; ++i) {
        hooks_[i].Remove(c->hookSlots_[i]);
        if (hooks_[i].iterating == 0 && hooks_[i].holes && hooks_[i].items.size() > 64)
            hooks_[i].Compact(i);
    }
}

// ----- destruction -----

void Engine::QueueDestroy(Object* object) {
    object->destroying_ = true;
    // Nothing of a doomed tree runs per-frame hooks for the rest of the frame.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->VisitTree(true, [](const GameObject& node) {
            for (const auto& c : node.components())
                c->pendingDestroy_ = true;
            return true;
        });
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->pendingDestroy_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void Engine::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            if (Object* o = ref.Get())
                DestroyNow(o);
        }
    }
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Ref<GameObject> keep(go);
        go->BeginDestroy();
        if (!keep)
            return;  // a callback destroyed it already
        auto& siblings = go->transform()->parent() ? go->transform()->parent()->gameObject()->children_
                                                   : go->scene()->RootsInternal();
        auto it =
            std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& p) { return p.get() == go; });
        if (it != siblings.rend()) {  // searched from the end: scenes are torn down last root first
            std::unique_ptr<GameObject> owned = std::move(*it);
            siblings.erase(std::next(it).base());
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) == c->gameObject()->transform()) {
            Debug::LogError("Cannot destroy the transform of " + c->gameObject()->name() +
                            "; destroy the game object instead");
            c->destroying_ = false;
            Component::MarkStructureChanged();  // lookups find the transform again
            return;
        }
        Ref<Component> keep(c);
        c->BeginDestroy();
        if (keep)
            c->gameObject()->RemoveComponentNow(c);
        return;
    }
    object->BeginDestroy();
    Debug::LogWarning("Destroy of " + object->name() +
                      ": only game objects, components and assets owned by "
                      "Resources can be destroyed");
}

// ----- routines -----

RoutineId Engine::StartRoutine(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return 0;
    if (!owner->gameObject()->activeInHierarchy() || owner->isDestroying()) {
        Debug::LogError("Routine cannot start on " + owner->gameObject()->name() +
                        ": the behaviour is inactive or being destroyed");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    routines_.push_back({h, Ref<Behaviour>(owner), owner, id, 0});
    Resume(routines_.back());
    return id;
}

void Engine::Resume(RoutineEntry& entryRef) {
    // The vector may grow while the routine runs, so work through the id.
    RoutineId id = entryRef.id;
    Routine::Handle h = entryRef.handle;
    entryRef.running = true;
    h.promise().wait = RoutineWait::None;
    h.resume();
    for (auto& e : routines_) {
        if (e.id != id)
            continue;
        e.running = false;
        e.suspendedAt = h.promise().wait == RoutineWait::FixedStep ? fixedStepCount_ : Time::frameCount();
        if (e.stopped || h.done()) {
            e.stopped = true;
            h.destroy();
            e.handle = {};
        }
        break;
    }
}

void Engine::ResumeRoutines(bool fixedPhase) {
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped || e.running || !e.handle)
            continue;
        if (!e.owner) {
            StopEntry(e);
            continue;
        }
        auto& promise = e.handle.promise();
        bool ready = false;
        if (fixedPhase) {
            ready = promise.wait == RoutineWait::FixedStep && e.suspendedAt < fixedStepCount_;
        } else if (e.suspendedAt < Time::frameCount()) {
            switch (promise.wait) {
                case RoutineWait::NextFrame:
                    ready = true;
                    break;
                case RoutineWait::Seconds:
                    ready = Time::time() + 1e-9 >= promise.wakeTime;
                    break;
                case RoutineWait::Until:
                    ready = !promise.until || promise.until();
                    break;
                default:
                    break;
            }
        }
        if (ready)
            Resume(routines_[i]);
    }
}

void Engine::RemoveFinishedRoutines() {
    std::erase_if(routines_, [](RoutineEntry& e) {
        if (!e.stopped || e.running)
            return false;
        if (e.handle)
            e.handle.destroy();
        return true;
    });
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id == id)
            StopEntry(e);
    }
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : routines_) {
        if (e.ownerKey == owner)
            StopEntry(e);
    }
}

void Engine::StopEntry(RoutineEntry& e) {
    e.stopped = true;
    // The coroutine frame goes at once unless it is running now (then when it next suspends):
    // its owner may be going away. The entry itself is removed at the end of the frame.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

}  // namespace dw
