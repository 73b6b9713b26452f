#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"

namespace dw {

/// The two faces the game uses.
enum class FontStyle { Regular, Bold };

/// A TrueType font baked once into a glyph atlas (Latin-1 and common punctuation), drawn at any
/// size by scaling. Sizes are the em size in pixels. Measurement and drawing use the same advances
/// and kerning, so laid-out text fits exactly. A font whose file could not be read draws a box for
/// each character, so missing text is visible.
class Font : public Object {
public:
    Font();
    ~Font() override;

    /// Reads and bakes a .ttf file; on failure the box-drawing placeholder comes back with `problem` set.
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string& problem);
    /// DejaVu Sans from the system font folder, regular or bold (loaded once).
    static Font* Default(FontStyle style = FontStyle::Regular);
    /// The system folder the DejaVu fonts are read from.
    static std::string SystemFontPath(FontStyle style);

    /// True for the placeholder made when the file could not be read.
    bool IsPlaceholder() const { return glyphs_.empty(); }
    /// The atlas the glyph quads sample: one byte of coverage a texel, drawn white with it as alpha.
    Texture* atlas() const { return atlas_.get(); }
    /// Width in pixels of `text` (UTF-8) at `size`; the widest line when it holds line breaks.
    float MeasureWidth(std::string_view text, float size) const;
    /// Distance between baselines at `size`.
    float LineHeight(float size) const;
    /// Height of the tallest glyphs above the baseline at `size`.
    float Ascent(float size) const;
    /// Depth of the lowest glyphs below the baseline at `size` (a positive number).
    float Descent(float size) const;
    /// Appends glyph quads of `text` with its first baseline starting at `baseline` (screen pixels,
    /// y up); line breaks move down one line height. Returns the width of the widest line.
    float AddText(UiGeometry& out, std::string_view text, glm::vec2 baseline, float size,
                  const Color& color) const;

private:
    struct Glyph {
        glm::vec4 box;  // x0, y0 (top), x1, y1 (bottom) at the baked size, y down from the baseline
        glm::vec4 uv;   // u0, v0 (top), u1, v1 (bottom)
        float advance;
        int index;  // glyph index in the font, for kerning
    };
    float Layout(UiGeometry* out, std::string_view text, glm::vec2 baseline, float size,
                 const Color& color) const;
    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(const Glyph* left, const Glyph* right) const;
    bool Bake(std::vector<unsigned char> ttf, std::string& problem);

    std::vector<unsigned char> ttf_;
    std::unique_ptr<struct FontInfoHolder> info_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unique_ptr<Texture> atlas_;
    float emScale_ = 0;                                      // font units to pixels at the baked size
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;  // per pixel of em size
};

}  // namespace dw

DW_ENUM_NAMES(dw::FontStyle, {dw::FontStyle::Regular, "Regular"}, {dw::FontStyle::Bold, "Bold"});
