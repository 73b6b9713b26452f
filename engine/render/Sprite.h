#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace dw {

/// A rectangle of a texture for the UI, with a 9-slice border and a pixels-per-unit scale.
class Sprite : public Object {
public:
    /// A sprite over `rect` (pixels, from the texture's bottom-left; zero size means the whole texture).
    static std::unique_ptr<Sprite> Create(Texture* texture, glm::vec4 rect = glm::vec4(0.0f),
                                          glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);

    /// The texture the sprite cuts from (may be null: the sprite then draws plain colour).
    Texture* texture() const { return texture_.Get(); }
    /// The rectangle in texture pixels: x, y (from the bottom-left), width, height.
    glm::vec4 rect() const;
    /// The slicing border in pixels: left, bottom, right, top.
    const glm::vec4& border() const { return border_; }
    /// Pixels of the sprite per world unit; UI sizes slices by reference pixels per unit over this.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The rectangle as texture coordinates: u0, v0, u1, v1.
    glm::vec4 uvRect() const;
    /// The rectangle's size in pixels (native size of an image).
    glm::vec2 size() const { return {rect().z, rect().w}; }

    template <class V>
    void Reflect(V& v) {
        v("texture", texture_);
        v("rect", rect_);
        v("border", border_);
        v("pixelsPerUnit", pixelsPerUnit_);
    }

private:
    Ref<Texture> texture_;
    glm::vec4 rect_{0.0f};
    glm::vec4 border_{0.0f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace dw
