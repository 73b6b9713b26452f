#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/UiDrawList.h"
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

std::optional<glm::vec4> Graphic::ClipRect() const {
    std::optional<glm::vec4> clip;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!mask || !mask->IsLive() || !rt)
            continue;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& corner : rt->GetWorldCorners()) {
            lo = glm::min(lo, glm::vec2(corner));
            hi = glm::max(hi, glm::vec2(corner));
        }
        glm::vec4 r(lo, hi);
        clip = clip ? glm::vec4(glm::max(glm::vec2(*clip), lo), glm::min(glm::vec2(clip->z, clip->w), hi)) : r;
    }
    return clip;
}

glm::vec4 Graphic::LocalRect() const {
    RectTransform* rt = rectTransform();
    if (!rt)
        return glm::vec4(0.0f);
    UiRect r = rt->rect();
    return {r.min, r.size};
}

void Graphic::Emit(UiDrawList& list, UiGeometry& local, Texture* texture) const {
    if (local.Empty())
        return;
    glm::mat4 toScreen = transform()->localToWorldMatrix();
    for (UiVertex& v : local.vertices)
        v.position = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
    list.Add(local, texture, 0, ClipRect());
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
