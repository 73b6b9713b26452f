/*
 * Copies an object tree in two passes while activation is suspended. The first pass creates the
 * objects and components, copies their fields and records each original with its copy in a map;
 * the second uses the finished map to redirect references. Only then are name and pose set and
 * activation resumed, so callbacks meet a complete copy.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace dw {

namespace {

// Pairs the fields by position, which works because both objects are described by the same
// TypeInfo; if the lists differ in length, the surplus is left alone.
void CopyFields(Object& from, Object& to, const TypeInfo& info) {
    FieldCollector src, dst;
    info.collectFields(from, src);
    info.collectFields(to, dst);
    for (size_t i = 0; i < src.fields.size() && i < dst.fields.size(); ++i) {
        src.fields[i].ops->copy(dst.fields[i].ptr, src.fields[i].ptr);
    }
}

}  // namespace

// Expects activation to be suspended: components are attached before their fields are filled, and
// otherwise they could go live with construction values. References still point at the originals
// on return, until RemapTree has run.
GameObject* CloneTree(GameObject& original, Transform* parent, RemapContext& map) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    // Set directly, as SetActive would start a refresh of the half-built tree.
    copy->activeSelf_ = original.activeSelf();
    copy->SetLayer(original.layer());
    map.map[&original] = copy;
    for (const auto& c : original.components()) {
        if (c->isDestroying())
            continue;
        const TypeInfo* info = TypeRegistry::FindFor(*c);
        // The copy was born with a plain Transform, so this component is not added again. A
        // derived type replaces it first, and then the fields are copied into whichever transform
        // is in place.
        if (c.get() == original.transform()) {
            if (info && info->name != "Transform" && info->create) {
                auto made = info->create();
                copy->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())),
                                       &info->name);
            }
            Transform* t = copy->transform();
            if (info)
                CopyFields(*c, *t, *info);
            map.map[c.get()] = t;
            continue;
        }
        if (!info || !info->create) {
            Debug::LogError("Instantiate: " + c->TypeName() + " on " + original.name() +
                            " is not registered and is left out of the copy");
            continue;
        }
        auto made = info->create();
        auto* component = static_cast<Component*>(made.release());
        copy->AddComponentInternal(std::unique_ptr<Component>(component), info->hooks, &info->name);
        CopyFields(*c, *component, *info);
        // The enabled flag is carried over separately from the collected fields, and written
        // straight to the member.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            static_cast<Behaviour*>(component)->enabled_ = b->enabled();
        map.map[c.get()] = component;
    }
    for (const auto& child : original.children()) {
        if (!child->isDestroying())
            CloneTree(*child, copy->transform(), map);
    }
    return copy;
}

// Runs after the whole tree is copied, since a component may refer to a child that was cloned
// later than itself. Components of unregistered types are skipped.
void RemapTree(GameObject& copy, const RemapContext& map) {
    for (const auto& c : copy.components()) {
        const TypeInfo* info = TypeRegistry::FindFor(*c);
        if (!info)
            continue;
        FieldCollector fields;
        info->collectFields(*c, fields);
        for (auto& f : fields.fields)
            f.ops->remap(f.ptr, map);
    }
    for (const auto& child : copy.children())
        RemapTree(*child, map);
}

namespace {

GameObject* InstantiateWith(GameObject* original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    RemapContext map;
    // Must come before the first object is created and last until the pose is set.
    engine.SuspendActivation();
    GameObject* copy = CloneTree(*original, parent, map);
    RemapTree(*copy, map);
    copy->SetName(original->name() + "(Clone)");
    // Set after parenting, as these are world values; without them the copy keeps the local pose
    // copied from the original.
    if (position)
        copy->transform()->SetPosition(*position);
    if (rotation)
        copy->transform()->SetRotation(*rotation);
    engine.ResumeActivation();
    // Inside an outer suspension the copy is not refreshed here; that falls to the code holding
    // the suspension.
    if (!engine.ActivationSuspended())
        copy->RefreshTree();
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return InstantiateWith(original, parent, &position, &rotation);
}

// With no parent the copy becomes a root of the active scene, even when the original belongs to
// another scene.
GameObject* Instantiate(GameObject* original) {
    return InstantiateWith(original, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return InstantiateWith(original, parent, nullptr, nullptr);
}

}  // namespace dw
