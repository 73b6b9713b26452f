#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace dw {

/// Procedural pictures for tracks and props.
class TextureGenerator {
public:
    /// Squares of two colours, `cells` across the shorter side.
    static std::unique_ptr<Texture> Checker(int width, int height, int cells, const Color& a, const Color& b);
    /// A blend from `from` (bottom or left) to `to` (top or right).
    static std::unique_ptr<Texture> Gradient(int width, int height, const Color& from, const Color& to,
                                             bool vertical);
    /// Smooth fractal noise between two colours that tiles across the texture's edges; `scale` is
    /// the number of noise cells across, `seed` picks the pattern.
    static std::unique_ptr<Texture> Noise(int width, int height, float scale, int octaves, int seed,
                                          const Color& a, const Color& b);
};

}  // namespace dw
