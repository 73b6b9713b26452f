/*
 * Holds what drawn UI elements share: tinting, hit testing, clipping by parent masks and reuse of
 * finished triangles. DrawCached builds a key from the pose, rectangle, clip and the values
 * PutDrawKey adds, and replays the stored pieces while the key stays equal. Otherwise it runs
 * Draw, whose calls to Emit move geometry to the screen and record it for later frames. An input
 * missing from the key would leave an old picture on screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace dw {

Color Graphic::DrawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return transform()->AsRectTransform();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::IsClippedAt(const glm::vec2& screenPoint) const {
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        if (!mask || !mask->isLive())
            continue;
        if (auto* rt = t->AsRectTransform(); rt && !rt->ContainsWorldPoint(screenPoint))
            return true;
    }
    return false;
}

// Takes each live mask's bounding box on screen and keeps the overlap. Masks (0, 0, 100, 100) and
// (50, -20, 200, 80) give (50, 0, 100, 80); masks that do not meet give a minimum above the
// maximum.
std::optional<glm::vec4> Graphic::ClipRect() const {
    std::optional<glm::vec4> clip;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        auto* rt = t->AsRectTransform();
        if (!mask || !mask->isLive() || !rt)
            continue;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& corner : rt->GetWorldCorners()) {
            lo = glm::min(lo, glm::vec2(corner));
            hi = glm::max(hi, glm::vec2(corner));
        }
        glm::vec4 r(lo, hi);
        clip =
            clip ? glm::vec4(glm::max(glm::vec2(*clip), lo), glm::min(glm::vec2(clip->z, clip->w), hi)) : r;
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

// Overwrites the vertices of local with screen positions, so the same geometry must not be emitted
// twice.
void Graphic::Emit(UiDrawList& list, UiGeometry& local, Texture* texture) const {
    if (local.Empty())
        return;
    glm::mat4 toScreen = transform()->localToWorldMatrix();
    for (UiVertex& v : local.vertices)
        v.position = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
    // A set passClip_ wins even when the optional it points to is empty, which means the pass
    // found no mask; the parent walk is only for drawing outside DrawCached.
    std::optional<glm::vec4> clip = passClip_ ? *passClip_ : ClipRect();
    list.Add(local, texture, 0, clip);
    if (capturing_)
        pieces_.push_back({local, texture, texture != nullptr, clip});
}

void Graphic::PutDrawKey(UiDrawKey& key) const {
    key.Put(color_);
    key.Put(stateTint_);
}

bool Graphic::ReplayPieces(UiDrawList& list) const {
    // Every texture is checked before anything is added, so a refusal leaves the list untouched
    // and the fresh drawing does not double some pieces.
    for (const Piece& piece : pieces_) {
        if (piece.textured && !piece.texture)
            return false;  // the texture went away: draw afresh
    }
    for (const Piece& piece : pieces_)
        list.Add(piece.geometry, piece.texture.Get(), 0, piece.clip);
    return true;
}

void Graphic::DrawCached(UiDrawList& list, const std::optional<glm::vec4>& clip) const {
    nextKey_.Clear();
    nextKey_.Put(transform()->localToWorldMatrix());
    nextKey_.Put(LocalRect());
    nextKey_.Put(clip.has_value());
    nextKey_.Put(clip.value_or(glm::vec4(0.0f)));
    PutDrawKey(nextKey_);
    if (piecesValid_ && nextKey_ == drawKey_ && ReplayPieces(list))
        return;
    // Swapping stores the new key and keeps the old one as the buffer for the next frame.
    std::swap(drawKey_, nextKey_);
    pieces_.clear();
    capturing_ = true;
    passClip_ = &clip;
    Draw(list);
    capturing_ = false;
    passClip_ = nullptr;
    piecesValid_ = true;
}

bool Graphic::Raycast(const glm::vec2& screenPoint) const {
    if (!raycastTarget_ || !isLive())
        return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint))
        return false;
    return !IsClippedAt(screenPoint);
}

}  // namespace dw
