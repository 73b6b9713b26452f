#pragma once

#include "engine/ui/PointerSource.h"

namespace dw {

/// Feeds the event system from the input layer's pointers: the mouse and every finger, real or
/// simulated by the automation console.
class InputPointerSource : public PointerSource {
public:
    void CollectPointers(std::vector<PointerSample>& out) override;
};

}  // namespace dw
