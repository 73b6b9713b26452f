#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

class GameObject;
class Transform;

/// Base of everything that lives in a scene or is an asset: a name, an instance id and liveness.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The display name of the object.
    const std::string& name() const { return name_; }
    /// Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }
    /// A number unique to this object for the whole run.
    int GetInstanceID() const { return instanceId_; }
    /// The slot of this object in the registry; Ref<T> stores it with the generation.
    uint32_t RegistrySlot() const { return slot_; }
    /// The generation of the slot while this object lives in it.
    uint32_t RegistryGeneration() const { return generation_; }
    /// True once Destroy has been asked for; the object stays usable until the end of the frame.
    bool isDestroying() const { return destroying_; }

    /// Destroys a game object, a component or an asset at the end of the current frame.
    static void Destroy(Object* object);
    /// Destroys at once; meant for tools and tests, never from inside a callback that iterates.
    static void DestroyImmediate(Object* object);

    /// Every live object of type T, inactive ones and template assets included.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll();
    /// The first live, active-in-hierarchy object of type T in a loaded scene, or null.
    template <class T>
    static T* FindObjectOfType();

    /// Every live object, in slot order; used by the searches above.
    static const std::vector<Object*>& AllLiveObjects();
    /// Object resolved from a slot and generation; null once destroyed.
    static Object* Resolve(uint32_t slot, uint32_t generation);

protected:
    /// Marks the object as being destroyed; overridden to run destruction callbacks.
    virtual void BeginDestroy() { destroying_ = true; }
    friend class ObjectRegistryAccess;
    friend class Engine;

private:
    std::string name_;
    int instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroying_ = false;
};

}  // namespace dw

#include "engine/core/ObjectSearch.inl"
