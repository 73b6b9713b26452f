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
    /// Road surface: grainy asphalt between `a` and `b` with a worn dashed lane line in `mark`
    /// down the middle (u = 0.5); one repeat is one dash period along the road (v).
    static std::unique_ptr<Texture> Asphalt(int width, int height, int seed, const Color& a, const Color& b,
                                            const Color& mark);
    /// Crate wood: `planks` boards across the height with grain between `a` (light) and `b`
    /// (dark), dark gaps between them and a frame of darker boards round the edge.
    static std::unique_ptr<Texture> Planks(int width, int height, int planks, int seed, const Color& a,
                                           const Color& b);
    /// A soft round spot for particles: white, opaque in the middle and fading smoothly to clear
    /// at the rim of the circle that touches the edges.
    static std::unique_ptr<Texture> SoftDisc(int size);
    /// Painted metal, meant to be tinted by the material colour: near-white `a` with a faint
    /// mottle towards `b` and a few fine scratches.
    static std::unique_ptr<Texture> PaintedMetal(int width, int height, int seed, const Color& a,
                                                 const Color& b);
};

}  // namespace dw
