#pragma once

#include "engine/core/Object.h"

namespace dw {

/// Base of data assets: records of settings loaded from content ("kind": "data").
class DataAsset : public Object {
public:
    /// Data assets have no fields of their own; derived types declare theirs.
    template <class V>
    void Reflect(V&) {}
};

}  // namespace dw
