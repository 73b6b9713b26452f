#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace dw {

class Scene;
class Transform;

/// A node of a scene: name, layer, active flag, a transform and components. It owns its
/// components and its child objects; the scene owns its root objects.
class GameObject : public Object {
public:
    /// Makes an object at the root of the active scene, or under `parent` when given.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    /// The first root object named `name` in the active scene, or null (a path "a/b" walks children).
    static GameObject* Find(const std::string& path);

    ~GameObject() override;

    /// The object's transform (a RectTransform for UI objects).
    Transform* transform() const { return transform_; }
    /// The layer, 0 to 31.
    int layer() const { return layer_; }
    /// Sets the layer of this object only.
    void SetLayer(int layer) { layer_ = layer; }
    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every parent active, and in a loaded scene (templates never are).
    bool activeInHierarchy() const;
    /// Activates or deactivates the object; OnEnable / OnDisable run for the affected components.
    void SetActive(bool active);
    /// The scene the object belongs to (the template scene for template assets).
    Scene* scene() const;

    /// Adds a component of type T and runs its Awake and OnEnable when the object is active.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        AddComponentInternal(std::move(owned), HookMaskOf<T>(), &TypeRegistry::NameOf<T>());
        return raw;
    }
    /// Adds a component made by the registry (content loading and cloning).
    Component* AddComponentInternal(std::unique_ptr<Component> component, uint32_t hooks,
                                    const std::string* typeName);

    /// The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying())
                return t;
        }
        return nullptr;
    }
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying())
                found.push_back(t);
        }
        return found;
    }
    /// The first T on this object or its descendants (depth first); inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            if (!found)
                found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every T on this object and its descendants (depth first); inactive ones only if asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                found.push_back(t);
            return true;
        });
        return found;
    }
    /// The first T on this object or its ancestors, or null.
    template <class T>
    T* GetComponentInParent() const;

    /// Every component, in the order they were added (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The child objects in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    /// Replaces the plain transform with a derived one (RectTransform) keeping pose and hierarchy.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement, const std::string* typeName);

    /// Engine-internal: walks this object and its descendants, stopping when `visit` returns false.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy())
            return true;
        if (!visit(*this))
            return false;
        for (const auto& child : children_) {
            if (!child->VisitTree(includeInactive, visit))
                return false;
        }
        return true;
    }
    /// Engine-internal: refreshes the live state of every component in this subtree.
    void RefreshTree();

protected:
    void BeginDestroy() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    friend class SceneBuilder;
    friend GameObject* CloneTree(GameObject&, Transform*, struct RemapContext&);
    GameObject();
    void RemoveComponentNow(Component* component);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    int layer_ = 0;
    bool activeSelf_ = true;
};

}  // namespace dw

#include "engine/core/Transform.h"

namespace dw {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace dw
