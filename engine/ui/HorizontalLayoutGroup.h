#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace dw {

/// Lines up its children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    template <class V>
    void Reflect(V& v) {
        HorizontalOrVerticalLayoutGroup::Reflect(v);
    }

protected:
    int MainAxis() const override { return 0; }
};

}  // namespace dw
