/*
 * Resolves a child's min, preferred and flexible size on one axis through a chain of fallbacks: a
 * live layout group, then the first live graphic that reports a size, then the current rectangle.
 * A live layout element has the last word on whichever values it sets.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace dw {

glm::vec3 LayoutElement::SizesOf(GameObject& go, int axis) {
    float min = 0.0f, preferred = -1.0f, flexible = 0.0f;
    if (auto* group = go.GetComponent<HorizontalOrVerticalLayoutGroup>(); group && group->isLive())
        preferred = group->PreferredSize()[axis];
    if (preferred < 0) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (g->isLive() && g->PreferredSize()[axis] >= 0) {
                preferred = g->PreferredSize()[axis];
                break;
            }
        }
    }
    if (preferred < 0) {
        auto* rt = go.transform()->AsRectTransform();
        preferred = rt ? rt->rect().size[axis] : 0.0f;
    }
    if (auto* e = go.GetComponent<LayoutElement>(); e && e->isLive()) {
        if (e->minSize()[axis] >= 0)
            min = e->minSize()[axis];
        if (e->preferredSize()[axis] >= 0)
            preferred = e->preferredSize()[axis];
        if (e->flexibleSize()[axis] >= 0)
            flexible = e->flexibleSize()[axis];
    }
    // A minimum above the preferred size wins: min 50 with preferred 30 returns 50 for both.
    return {min, std::max(min, preferred), flexible};
}

}  // namespace dw
