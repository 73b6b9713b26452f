#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace dw {

/// One glyph of a baked font, at the baked size.
struct BakedGlyph {
    uint32_t codepoint = 0;
    glm::vec4 box{0.0f};  // x0, y0 (top), x1, y1 (bottom), y down from the baseline
    glm::vec4 uv{0.0f};   // u0, v0 (top), u1, v1 (bottom)
    float advance = 0;
    int index = 0;  // glyph index in the font file, for kerning
};

/// The kerning between two glyphs (by their indices in the font file), at the baked size.
struct BakedKerning {
    int left = 0;
    int right = 0;
    float advance = 0;
};

/// What baking a TrueType font makes: its metrics, glyph table, kerning pairs and the coverage
/// atlas the glyphs are drawn from. Everything a Font needs, so the font file itself is not kept.
struct BakedFont {
    float ascent = 0, descent = 0, lineGap = 0;  // per pixel of em size
    std::vector<BakedGlyph> glyphs;
    std::vector<BakedKerning> kerning;  // only the pairs that are not 0
    int width = 0, height = 0;          // of the atlas
    std::vector<uint8_t> coverage;      // one byte a texel, rows from the bottom
};

}  // namespace dw
