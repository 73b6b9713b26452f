/*
 * Builds, finds, activates and tears down the objects of a scene tree. Ownership runs downwards
 * through unique pointers, while parent links are raw pointers held by the transforms, so each
 * change of structure has to keep both sides in step. Changes of the active flag and added
 * components end in a refresh of the components' live state, unless the engine has activation
 * suspended. Walks that can run callbacks go over copied lists of handles, because the callbacks
 * may change the real lists.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace dw {

// Accepts a GameObject or a Component, which answers for its object; null or another kind of
// Object gives false.
bool IsObjectActiveInLoadedScene(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        return go->activeInHierarchy();
    if (auto* c = dynamic_cast<Component*>(object))
        return c->gameObject()->activeInHierarchy();
    return false;
}

// True only for an object or component whose scene has the Normal role but is not live yet; an
// object without a scene gives false.
bool IsInSceneUnderConstruction(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        auto* c = dynamic_cast<Component*>(object);
        go = c ? c->gameObject() : nullptr;
    }
    if (!go)
        return false;
    Scene* scene = go->scene();
    return scene && scene->role() == Scene::Role::Normal && !scene->isLive();
}

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    // The transform takes slot 0 of the components and transform_ points at it; ReplaceTransform
    // relies on that slot.
    transform_ = t.get();
    t->AttachInternal(this, 0, &TypeRegistry::NameOf<Transform>());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition; no callbacks run here.
    while (!children_.empty())
        children_.pop_back();
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->SetName(name);
    if (parent) {
        // A child gets its parent link here and leaves scene_ null, as scene() climbs to the root
        // to find it. The link and the entry in children_ belong together: one serves walks
        // upwards, the other owns the object.
        go->transform_->parent_ = parent;
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        Scene* scene = Engine::Current().scenes().GetActiveScene();
        go->scene_ = scene;
        scene->RootsInternal().push_back(std::move(owned));
    }
    Component::MarkStructureChanged();
    return go;
}

// Splits the path at the first slash: "a/b/c" looks for roots named "a" and hands "b/c" to the
// transform's Find. Loaded scenes are tried in order, and a root that lacks the rest of the path
// does not end the search, so a later root of the same name can still match. Inactive roots are
// found too.
GameObject* GameObject::Find(const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (Scene* scene : Engine::Current().scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName || root->isDestroying())
                continue;
            if (slash == std::string::npos)
                return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    }
    return nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent())
        go = go->transform_->parent()->gameObject();
    return go->scene_;
}

bool GameObject::activeInHierarchy() const {
    const GameObject* go = this;
    while (true) {
        if (!go->activeSelf_)
            return false;
        Transform* parent = go->transform_->parent();
        if (!parent)
            break;
        go = parent->gameObject();
    }
    // The loop ends with go at the root, the object whose scene_ is set.
    return go->scene_ && go->scene_->isLive();
}

void GameObject::SetActive(bool active) {
    // Setting the flag to the value it has does nothing, so no component is refreshed twice for
    // it.
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshTree();
}

void GameObject::RefreshTree() {
    // While activation is suspended nothing goes live; whoever resumes it must refresh the tree
    // afterwards, as InstantiateWith does.
    if (Engine::Exists() && Engine::Current().ActivationSuspended())
        return;
    Ref<GameObject> self(this);
    // Callbacks may add or remove components and children, so walk by handles.
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (const auto& c : components_)
        components.emplace_back(c.get());
    for (auto& ref : components) {
        if (Component* c = ref.Get())
            c->RefreshLiveState();
    }
    // A component's callback may have destroyed this object, and then children_ must not be
    // touched.
    if (!self)
        return;
    std::vector<Ref<GameObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_)
        children.emplace_back(child.get());
    for (auto& ref : children) {
        if (GameObject* child = ref.Get())
            child->RefreshTree();
    }
}

// Takes ownership, attaches the component and lists it before any refresh, so callbacks already
// find it on its object. During a suspension the refresh is left out, which lets CloneTree fill in
// the fields first.
Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component, uint32_t hooks,
                                            const std::string* typeName) {
    Component* raw = component.get();
    raw->AttachInternal(this, hooks, typeName);
    components_.push_back(std::move(component));
    // Lookups find it from now on, live or not (on an inactive object it does not become live).
    Component::MarkStructureChanged();
    if (!(Engine::Exists() && Engine::Current().ActivationSuspended()))
        raw->RefreshLiveState();
    return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, const std::string* typeName) {
    Transform* old = transform_;
    // The pose and parent are read from the old transform now, because it is deleted when slot 0
    // is overwritten below.
    replacement->parent_ = old->parent_;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->AttachInternal(this, 0, typeName);
    transform_ = replacement.get();
    // The children's raw parent pointers must move to the new transform before the old one goes,
    // or they would dangle.
    for (auto& child : children_)
        child->transform_->parent_ = transform_;
    components_[0] = std::move(replacement);
    transform_->MarkWorldDirty();  // what lies below now hangs from the new transform
    if (transform_->isRect_)
        transform_->NoteRectMoved();
    Component::MarkStructureChanged();
    return transform_;
}

void GameObject::BeginDestroy() {
    Object::BeginDestroy();
    // Children first: they go before their parent, as their owner.
    std::vector<Ref<GameObject>> children;
    for (const auto& child : children_)
        children.emplace_back(child.get());
    // Handles are taken before the walk, so a child or component that disappears on the way is
    // skipped. Both lists are walked backwards, last added first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* child = it->Get())
            child->BeginDestroy();
    }
    std::vector<Ref<Component>> components;
    for (const auto& c : components_)
        components.emplace_back(c.get());
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        // A component already torn down is not taken through it a second time.
        if (Component* c = it->Get(); c && !c->tornDown_)
            c->BeginDestroy();
    }
}

void GameObject::RemoveComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == component; });
    if (it == components_.end())
        return;
    // Moved out first, so the component is deleted on return, after its slot has left the list; a
    // component not listed here is left alone.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
}

}  // namespace dw
