#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace dw {

class Collider;
class Collision;
class GameObject;
class Transform;
class Engine;

/// Which per-frame and event hooks a component type overrides; the engine only calls those.
enum HookBits : uint32_t {
    kHookStart = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookLateUpdate = 1u << 3,
    kHookCollision = 1u << 4,
    kHookTrigger = 1u << 5,
    kHookJointBreak = 1u << 6,
    kHookQuit = 1u << 7,
};

/// A part of a game object. Lifecycle hooks are virtual and empty; a type only pays for the
/// per-frame hooks it overrides (found at compile time when the component is created).
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The game object this component is attached to (owner link, valid for the component's life).
    GameObject* gameObject() const { return gameObject_; }
    /// The transform of the owning game object.
    Transform* transform() const;
    /// Shortcut for gameObject()->GetComponent<T>().
    template <class T>
    T* GetComponent() const;
    /// The registered type name of this component ("Rigidbody", "LevelManager" …).
    const std::string& TypeName() const;

    /// True while the component is active in the hierarchy and enabled (OnEnable has run).
    bool isLive() const { return live_; }
    /// True for behaviours, which can be enabled and disabled.
    virtual bool IsBehaviour() const { return false; }
    /// Enabled flag; always true for plain components.
    virtual bool IsEnabledSelf() const { return true; }

    // Lifecycle hooks, in the order the engine calls them.
    /// Once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    /// Whenever the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every fixed step (0.02 s of game time).
    virtual void FixedUpdate() {}
    /// Every frame after Update, routines and tweens.
    virtual void LateUpdate() {}
    /// Whenever the component stops being enabled and active.
    virtual void OnDisable() {}
    /// Once, when destroyed (only if Awake has run).
    virtual void OnDestroy() {}
    /// When the application quits.
    virtual void OnApplicationQuit() {}
    /// When a collision with this object (or a collider of its body) begins.
    virtual void OnCollisionEnter(const Collision&) {}
    /// When another collider enters a trigger this object takes part in.
    virtual void OnTriggerEnter(Collider&) {}
    /// When another collider leaves a trigger this object takes part in.
    virtual void OnTriggerExit(Collider&) {}
    /// When a joint on this object breaks, with the joint's break force.
    virtual void OnJointBreak(float) {}
    /// Engine-internal: the transform's parent changed (physics rebuilds its shapes).
    virtual void OnTransformParentChanged() {}

    /// The hook bits of this component's type.
    uint32_t Hooks() const { return hooks_; }

    /// Engine-internal: attaches a freshly made component to its object.
    void AttachInternal(GameObject* owner, uint32_t hooks, const std::string* typeName);
    /// Engine-internal: brings the component's live state in line with its object's activity.
    void RefreshLiveState();
    /// Grows whenever a component becomes live or stops being live, or the hierarchy's shape or
    /// sibling order changes; caches of what the scenes hold compare it to know they still hold.
    static uint64_t StructureVersion() { return structureVersion_; }
    /// Engine-internal: records a change of the hierarchy's shape or order.
    static void MarkStructureChanged() { ++structureVersion_; }

protected:
    void BeginDestroy() override;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const std::string* typeName_ = nullptr;
    uint32_t hooks_ = 0;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool tornDown_ = false;
    bool pendingDestroy_ = false;
    int hookSlots_[4] = {-1, -1, -1, -1};
    static inline uint64_t structureVersion_ = 1;
};

/// Hook bits of T, decided at compile time by comparing T's member with Component's.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
        mask |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
        mask |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        mask |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnJointBreak), void (Component::*)(float)>)
        mask |= kHookJointBreak;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
        mask |= kHookQuit;
    return mask;
}

}  // namespace dw
