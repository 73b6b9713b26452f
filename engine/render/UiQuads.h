#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiGeometry.h"

namespace dw {

/// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Quad generators for UI images. Rectangles are (x, y, width, height) in screen pixels from the
/// bottom-left; a null sprite draws the whole (white) texture. Fill origins: Horizontal 0 = left,
/// 1 = right; Vertical 0 = bottom, 1 = top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
class UiQuads {
public:
    /// The sprite stretched over `rect`.
    static void Simple(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color);
    /// The texture area `uv` (u0, v0, u1, v1) stretched over `rect`.
    static void SimpleUv(UiGeometry& out, const glm::vec4& rect, const glm::vec4& uv, const Color& color);
    /// Nine-slice: the sprite's border keeps its size (times `borderScale`) while the middle
    /// stretches; borders shrink evenly when the rectangle is smaller than both together.
    static void Sliced(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color,
                       float borderScale = 1.0f, bool fillCenter = true);
    /// The part of the sprite that `amount` (0..1) uncovers. Radial fills sweep from the origin's
    /// edge midpoint around the centre, clockwise when asked; a quarter sweep covers a quarter.
    static void Filled(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color,
                       FillMethod method, int origin, bool clockwise, float amount);
};

}  // namespace dw

DW_ENUM_NAMES(dw::FillMethod, {dw::FillMethod::Horizontal, "Horizontal"}, {dw::FillMethod::Vertical, "Vertical"},
              {dw::FillMethod::Radial360, "Radial360"});
