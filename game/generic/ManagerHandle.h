#pragma once

#include "engine/core/Ref.h"

namespace Velmora::Dentwork::Generic {

/// How a component keeps a manager it uses: the cached manager while it lives, otherwise
/// T::Instance(), which is cached in turn. Null while no listed scene holds a T.
template <class T>
class ManagerHandle {
public:
    /// The manager, or null.
    T* Get() const {
        if (T* cached = cache_.Get())
            return cached;
        cache_ = T::Instance();
        return cache_.Get();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Caches `manager` (a component's set-up may hand over the one it found).
    ManagerHandle& operator=(T* manager) {
        cache_ = manager;
        return *this;
    }

private:
    mutable dw::Ref<T> cache_;
};

}  // namespace Velmora::Dentwork::Generic
