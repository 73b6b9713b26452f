/*
 * Moves a component between live and not live and runs the lifecycle hooks that belong to each
 * change. RefreshLiveState compares the wanted state with live_ and acts on the difference;
 * BeginDestroy goes through it too, so OnDisable comes before OnDestroy.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dw {

Component::Component() = default;

Component::~Component() {
    if (live_) {
        MarkStructureChanged();
        if (Engine::Exists())
            Engine::Current().OnComponentDead(this);
    }
}

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return typeName_ ? *typeName_ : unknown;
}

void Component::AttachInternal(GameObject* owner, uint32_t hooks, const std::string* typeName) {
    gameObject_ = owner;
    hooks_ = hooks;
    typeName_ = typeName;
}

void Component::RefreshLiveState() {
    bool active = !isDestroying() && gameObject_->activeInHierarchy();
    if (active && !awoken_) {
        awoken_ = true;
        // Awake may end up deleting this component, so the Ref is tested before members are
        // touched again.
        Ref<Component> self(this);
        Awake();
        if (!self)
            return;
        // Awake may also have deactivated the object, so the answer is worked out afresh.
        active = !isDestroying() && gameObject_->activeInHierarchy();
    }
    bool want = active && IsEnabledSelf();
    if (want && !live_) {
        // Set before OnEnable, so a nested refresh from that hook finds the state settled and does
        // not enable twice.
        live_ = true;
        MarkStructureChanged();
        Engine::Current().OnComponentLive(this);
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        MarkStructureChanged();
        Engine::Current().OnComponentDead(this);
        // A behaviour that is merely disabled keeps its routines; they stop when its object goes
        // inactive or it is destroyed.
        if (!active && IsBehaviour())
            static_cast<Behaviour*>(this)->StopAllRoutines();
        OnDisable();
    } else if (!active && IsBehaviour()) {
        static_cast<Behaviour*>(this)->StopAllRoutines();
    }
}

void Component::BeginDestroy() {
    Object::BeginDestroy();
    tornDown_ = true;
    Ref<Component> self(this);
    RefreshLiveState();  // OnDisable when it was live
    if (!self)
        return;
    if (IsBehaviour())
        static_cast<Behaviour*>(this)->StopAllRoutines();
    if (awoken_)
        OnDestroy();
}

}  // namespace dw
