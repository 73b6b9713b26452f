#pragma once

#include <string>

#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Generic {

/// What a not-yet-built operation hands back: converts to the default value of any type.
struct PendingResult {
    template <class T>
    operator T() const {  // NOLINT(google-explicit-constructor): stands in for any return type
        return T{};
    }
};

/// Logs that `operation` is not built yet; see DENTWORK_PENDING.
inline PendingResult Pending(const char* operation) {
    dw::Debug::LogError(std::string("#Tegrin not built yet: ") + operation);
    return {};
}

}  // namespace Velmora::Dentwork::Generic

/// The body of an operation whose feature is not built yet: writes an error line naming it and
/// gives a default value. `return DENTWORK_PENDING("GameManager::LoadGamePlay");` in a function
/// with a result, `DENTWORK_PENDING("GameManager::Restart");` in one without.
#define DENTWORK_PENDING(operation) ::Velmora::Dentwork::Generic::Pending(operation)
