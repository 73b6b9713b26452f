#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace dw {

/// A generation-checked weak handle to an Object: reads as null once the object is destroyed.
/// All-zero is null. It is the only way to keep a reference to an Object beyond a call.
template <class T>
class Ref {
public:
    Ref() = default;
    /// A handle to `object` (null gives a null handle).
    Ref(T* object) {  // NOLINT(google-explicit-constructor): handles read like pointers
        if (object) {
            slot_ = object->RegistrySlot();
            generation_ = object->RegistryGeneration();
        }
    }
    /// Converts a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    /// The object, or null once it is destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle never pointed anywhere (as opposed to pointing at a destroyed object).
    bool IsEmpty() const { return generation_ == 0; }
    /// Forgets the object.
    void Reset() { slot_ = generation_ = 0; }

    /// Same handle: the same slot and generation. Two handles to destroyed objects, or one to a
    /// destroyed object and a null one, are different handles even though both read as null.
    bool operator==(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    /// True when the handle reads as `other` (null for a destroyed object).
    bool operator==(const T* other) const { return Get() == other; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Casts a handle to a related type; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace dw
