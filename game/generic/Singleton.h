#pragma once

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Dentwork::Generic {

/// Base of every manager: one class-level access point, Instance(), that finds the manager on
/// demand (inactive or not yet created by the engine), initialises it once through InternalInit,
/// can keep it across scene loads, removes duplicates, and forgets it when the active scene
/// changes, when the application quits or when the manager is destroyed.
template <class T>
class Singleton : public dw::Behaviour {
public:
    /// The manager of type T, or null when no listed scene holds one.
    static T* Instance();

    /// The one-time set-up; later calls do nothing.
    void Initialize();
    /// Forgets the cached manager when the active scene changes, unless this one persists.
    void SceneManagerOnActiveSceneChanged(const dw::SceneInfo& previous, const dw::SceneInfo& next);

    /// The creation handler: takes the cache, or removes this duplicate.
    void Awake() override;
    /// The quit handler: clears the cache.
    void OnApplicationQuit() override;
    /// The destroy handler: unregisters, stops routines, tears down, and clears the cache if it is this.
    void OnDestroy() override;

    /// Enters the manager in the table of live managers of type T, where Instance finds it.
    Singleton() { LiveManagers().push_back(this); }
    /// Unregisters the scene handler even when the engine never ran the destroy handler (a manager
    /// that Instance initialised while it was never active), and leaves the table.
    ~Singleton() override {
        Unregister();
        std::erase(LiveManagers(), this);
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// True once InternalInit has run.
    bool IsInitialized() const { return _isInitialized; }

    template <class V>
    void Reflect(V& v) {
        v("_deactivateOnLoad", _deactivateOnLoad);
        v("_dontDestroyOnLoad", _dontDestroyOnLoad);
    }

protected:
    /// The manager's own set-up.
    virtual void InternalInit() = 0;
    /// The manager's own tear-down.
    virtual void InternalOnDestroy() = 0;

    /// Deactivate the manager's object when it is initialised (content).
    bool _deactivateOnLoad = false;
    /// The manager's object survives scene loads (content).
    bool _dontDestroyOnLoad = false;
    /// Set once InternalInit has run.
    bool _isInitialized = false;

private:
    void Unregister();
    /// Every manager of type T alive now, in creation order: filled at construction, so Instance
    /// finds a manager the engine has not woken yet without searching every live object.
    static std::vector<Singleton*>& LiveManagers() {
        static auto* live = new std::vector<Singleton*>();  // outlives every manager, even static ones
        return *live;
    }

    static inline dw::Ref<T> _instance;
    dw::SubscriptionId sceneChangedSubscription_ = 0;
};

template <class T>
T* Singleton<T>::Instance() {
    if (T* cached = _instance.Get())
        return cached;
    if (LiveManagers().empty())
        return nullptr;
    _instance.Reset();
    for (Singleton* manager : LiveManagers()) {
        T* candidate = static_cast<T*>(manager);
        if (candidate->isDestroying())
            continue;
        dw::Scene* scene = candidate->gameObject()->scene();
        if (scene && scene->buildIndex() != -1) {
            _instance = candidate;
            break;
        }
    }
    T* taken = _instance.Get();
    if (taken && dw::Application::isPlaying())
        taken->Initialize();
    return _instance.Get();
}

template <class T>
void Singleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    T* cached = _instance.Get();
    if (!cached || cached->isDestroying() || !cached->gameObject()) {
        _instance = self;
    } else if (cached != self) {
        dw::Debug::LogError("Another instance of " + TypeName() + " already exist! Destroying self...");
        dw::Object::Destroy(this);
        return;
    }
    if (T* instance = _instance.Get())
        instance->Initialize();
}

template <class T>
void Singleton<T>::Initialize() {
    if (_isInitialized)
        return;
    if (_dontDestroyOnLoad)
        dw::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
    if (_deactivateOnLoad)
        gameObject()->SetActive(false);
    Unregister();
    sceneChangedSubscription_ = dw::Engine::Current().scenes().activeSceneChanged.Subscribe(
        [self = dw::Ref<Singleton<T>>(this)](const dw::SceneInfo& previous, const dw::SceneInfo& next) {
            if (Singleton<T>* manager = self.Get())
                manager->SceneManagerOnActiveSceneChanged(previous, next);
        },
        this);
    InternalInit();
    _isInitialized = true;
}

template <class T>
void Singleton<T>::SceneManagerOnActiveSceneChanged(const dw::SceneInfo&, const dw::SceneInfo&) {
    dw::Ref<Singleton<T>> self(this);
    T* instance = Instance();  // may search for, and initialise, a manager of the new scene
    if (instance && self && gameObject() && _dontDestroyOnLoad)
        return;
    if (self)
        Unregister();
    _instance.Reset();
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
    _instance.Reset();
}

template <class T>
void Singleton<T>::OnDestroy() {
    Unregister();
    StopAllRoutines();
    InternalOnDestroy();
    if (_instance.Get() == static_cast<T*>(this)) {
        _instance.Reset();
        _isInitialized = false;
    }
}

template <class T>
void Singleton<T>::Unregister() {
    if (sceneChangedSubscription_ != 0 && dw::Engine::Exists()) {
        dw::Engine::Current().scenes().activeSceneChanged.Unsubscribe(sceneChangedSubscription_);
    }
    sceneChangedSubscription_ = 0;
}

}  // namespace Velmora::Dentwork::Generic
