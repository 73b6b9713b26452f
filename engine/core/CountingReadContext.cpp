/*
 * Forwards lookups and faults to a wrapped context while keeping a position of its own, handed
 * back at destruction.
 */
#include "engine/core/CountingReadContext.h"

namespace dw {

CountingReadContext::CountingReadContext(ReadContext& inner) : inner_(inner) {
    at = inner.at;
    ignoreUnknownFields = inner.ignoreUnknownFields;
    loadDeferredAssets = inner.loadDeferredAssets;
}

CountingReadContext::~CountingReadContext() {
    inner_.at = at;
}

Object* CountingReadContext::LookupId(const std::string& id) {
    return inner_.LookupId(id);
}

Object* CountingReadContext::LoadAsset(const std::string& path, const std::string& component) {
    return inner_.LoadAsset(path, component);
}

void CountingReadContext::Error(const std::string& problem) {
    // The position goes across first, so that the inner context reports the fault where this
    // reader stands.
    inner_.at = at;
    inner_.Error(problem);
    ++errors_;
}

}  // namespace dw
