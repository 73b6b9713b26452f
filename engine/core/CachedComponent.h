#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dw {

/// A GetComponent<T>() made every frame or fixed step that remembers its answer while the
/// hierarchy keeps its structure: exactly what the plain lookup gives, for a few comparisons
/// instead of a cast per component. Keep one per lookup site, as a (mutable) member of the caller.
template <class T>
class CachedComponent {
public:
    /// from.GetComponent<T>(): the first T on `from` that is not being destroyed, or null.
    T* Get(const GameObject& from) {
        // The structure version moves whenever a component is added or becomes or stops being
        // live, and whenever the hierarchy changes shape, so no other T can have come first since.
        if (version_ == Component::StructureVersion() && fromId_ == from.GetInstanceID()) {
            if (found_.IsEmpty())
                return nullptr;
            // Destroy() takes a component out of lookups at once, before the version moves, and
            // one removed while not live reads as null: either way the object is searched again.
            if (T* found = found_.Get(); found && !found->isDestroying())
                return found;
        }
        T* found = from.GetComponent<T>();
        found_ = Ref<T>(found);
        version_ = Component::StructureVersion();
        fromId_ = from.GetInstanceID();
        return found;
    }
    /// owner.GetComponent<T>(): the first T on the owner's own object.
    T* Get(const Component& owner) { return Get(*owner.gameObject()); }

private:
    Ref<T> found_;
    uint64_t version_ = 0;  // 0: nothing remembered yet (the structure version starts at 1)
    int fromId_ = 0;
};

}  // namespace dw
