/*
 * Keeps a pixel rectangle on a texture and turns it into texture coordinates, working from the
 * texture's size at each call.
 */
#include "engine/render/Sprite.h"

namespace dw {

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, glm::vec4 rect, glm::vec4 border, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    sprite->border_ = border;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

glm::vec4 Sprite::rect() const {
    // Width and height must both be positive, or the whole texture counts.
    if (rect_.z > 0 && rect_.w > 0)
        return rect_;
    const Texture* t = texture();
    return t ? glm::vec4(0, 0, t->width(), t->height()) : glm::vec4(0, 0, 1, 1);
}

glm::vec4 Sprite::uvRect() const {
    const Texture* t = texture();
    if (!t || t->width() <= 0 || t->height() <= 0)
        return {0, 0, 1, 1};
    glm::vec4 r = rect();
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // The rectangle (64, 0, 64, 32) on a 256 by 128 texture gives (0.25, 0, 0.5, 0.25).
    return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

}  // namespace dw
