/*
 * Resizes its own rectangle, axis by axis, to the minimum or preferred size that
 * LayoutElement::SizesOf reports for the object; unconstrained axes and plain transforms stay as
 * they are.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace dw {

void ContentSizeFitter::ApplyLayout() {
    auto* rt = transform()->AsRectTransform();
    if (!rt)
        return;
    FitMode fits[2] = {horizontalFit_, verticalFit_};
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained)
            continue;
        glm::vec3 sizes = LayoutElement::SizesOf(*gameObject(), axis);
        float wanted = fits[axis] == FitMode::MinSize ? sizes.x : sizes.y;
        // Writing only on a difference leaves a settled rectangle untouched.
        if (rt->rect().size[axis] != wanted)
            rt->SetSizeWithCurrentAnchors(axis, wanted);
    }
}

}  // namespace dw
