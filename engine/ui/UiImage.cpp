/*
 * Builds an image's quads according to its type, then lets an optional material replace the
 * texture and shift the texture coordinates. Sprite pixels become UI units through one reference
 * density, shared by the preferred size and the sliced borders. The draw key mirrors the inputs of
 * Draw, so the two must change together.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/render/UiDrawList.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/RectTransform.h"

namespace dw {

namespace {

// UI units per sprite pixel: a sprite of 100 pixels per unit is drawn one unit per pixel.
constexpr float kReferencePixelsPerUnit = 100.0f;

}  // namespace

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// A negative size means there is no usable sprite, which SetNativeSize checks for. A sprite 200
// pixels wide at 200 pixels per unit prefers 200 * (100 / 200) = 100 units.
glm::vec2 UiImage::PreferredSize() const {
    Sprite* s = sprite_.Get();
    if (!s || s->pixelsPerUnit() <= 0)
        return {-1.0f, -1.0f};
    return s->size() * (kReferencePixelsPerUnit / s->pixelsPerUnit());
}

void UiImage::SetNativeSize() {
    glm::vec2 size = PreferredSize();
    RectTransform* rt = rectTransform();
    if (!rt || size.x < 0)
        return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

void UiImage::PutDrawKey(UiDrawKey& key) const {
    Graphic::PutDrawKey(key);
    if (Sprite* sprite = sprite_.Get()) {
        key.Put(sprite);
        // The sprite's properties are put as well as its address, so a change inside the same
        // sprite also alters the key.
        key.Put(sprite->texture());
        key.Put(sprite->rect());
        key.Put(sprite->border());
        key.Put(sprite->pixelsPerUnit());
    } else {
        key.Put(static_cast<Sprite*>(nullptr));
    }
    key.Put(type_);
    key.Put(fillMethod_);
    key.Put(fillOrigin_);
    key.Put(fillClockwise_);
    key.Put(fillAmount_);
    key.Put(preserveAspect_);
    Material* m = material_.Get();
    key.Put(m);
    if (m) {
        key.Put(m->mainTexture());
        key.Put(m->mainTextureScale());
        key.Put(m->mainTextureOffset());
    }
}

void UiImage::Draw(UiDrawList& list) const {
    Sprite* s = sprite_.Get();
    glm::vec4 rect = LocalRect();
    if (rect.z <= 0 || rect.w <= 0)
        return;
    Color c = DrawColor();
    UiGeometry geometry;
    switch (type_) {
        case ImageType::Simple:
            if (preserveAspect_ && s && s->size().x > 0 && s->size().y > 0) {
                float aspect = s->size().x / s->size().y;
                glm::vec2 size(rect.z, rect.w);
                // Shrinks the side that is too long: a square sprite in a 200 by 100 rectangle
                // becomes 100 by 100, and a pivot x of 0.5 moves it 50 to the right.
                if (size.x / size.y > aspect)
                    size.x = size.y * aspect;
                else
                    size.y = size.x / aspect;
                RectTransform* rt = rectTransform();
                glm::vec2 pivot = rt ? rt->pivot() : glm::vec2(0.5f);
                rect = {rect.x + (rect.z - size.x) * pivot.x, rect.y + (rect.w - size.y) * pivot.y, size};
            }
            UiQuads::Simple(geometry, rect, s, c);
            break;
        case ImageType::Sliced: {
            float scale = s && s->pixelsPerUnit() > 0 ? kReferencePixelsPerUnit / s->pixelsPerUnit() : 1.0f;
            UiQuads::Sliced(geometry, rect, s, c, scale);
            break;
        }
        case ImageType::Filled:
            UiQuads::Filled(geometry, rect, s, c, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
            break;
    }
    Texture* texture = s ? s->texture() : nullptr;
    if (Material* m = material_.Get()) {
        // A material without a texture keeps the sprite's, but its scale and offset still apply: u
        // 0.25 with scale 2 and offset 0.1 becomes 0.6.
        if (m->mainTexture())
            texture = m->mainTexture();
        for (UiVertex& v : geometry.vertices)
            v.uv = v.uv * m->mainTextureScale() + m->mainTextureOffset();
    }
    Emit(list, geometry, texture);
}

}  // namespace dw
