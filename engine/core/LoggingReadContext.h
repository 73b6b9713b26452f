#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace dw {

/// A read context outside any file being built: it knows no ids and logs each problem as a
/// content error at its position. Assets read on their own and references resolved late use it.
class LoggingReadContext : public ReadContext {
public:
    /// Starts at `at`, the position the problems are reported at.
    explicit LoggingReadContext(FieldPath start = {}) { at = std::move(start); }
    /// No ids: nothing of a file is being built.
    Object* LookupId(const std::string&) override { return nullptr; }
    /// Logs the problem as an error line `file: object path: Component.field: problem`.
    void Error(const std::string& problem) override;
};

}  // namespace dw
