#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace dw {

/// Passes everything to another read context and counts the problems reported through it: a
/// reader that must know whether a description had faults (to keep nothing made from it) wraps
/// the context it was given.
class CountingReadContext : public ReadContext {
public:
    /// Wraps `inner`, starting at its current position.
    explicit CountingReadContext(ReadContext& inner);
    /// Leaves the wrapped context at this context's position (also when a read threw).
    ~CountingReadContext() override;
    CountingReadContext(const CountingReadContext&) = delete;
    CountingReadContext& operator=(const CountingReadContext&) = delete;
    /// The wrapped context's object of that id.
    Object* LookupId(const std::string& id) override;
    /// The wrapped context's asset.
    Object* LoadAsset(const std::string& path, const std::string& component) override;
    /// Reports to the wrapped context at this context's position, and counts.
    void Error(const std::string& problem) override;
    /// The problems reported so far.
    int errors() const { return errors_; }

private:
    ReadContext& inner_;
    int errors_ = 0;
};

}  // namespace dw
