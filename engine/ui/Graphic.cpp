#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace dw {

Color Graphic::DrawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::IsClippedAt(const glm::vec2& screenPoint) const {
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        if (!mask || !mask->IsLive())
            continue;
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && !rt->ContainsWorldPoint(screenPoint))
            return true;
    }
    return false;
}

bool Graphic::Raycast(const glm::vec2& screenPoint) const {
    if (!raycastTarget_ || !IsLive())
        return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint))
        return false;
    return !IsClippedAt(screenPoint);
}

}  // namespace dw
