#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace dw {

/// Lines up its children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    template <class V>
    void Reflect(V& v) {
        HorizontalOrVerticalLayoutGroup::Reflect(v);
    }

protected:
    int MainAxis() const override { return 1; }
};

}  // namespace dw
