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
#include "engine/render/BakedFont.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"

namespace dw {

/// The two faces the game uses.
enum class FontStyle { Regular, Bold };

/// A TrueType font baked into a glyph atlas (Latin-1 and common punctuation), drawn at any size by
/// scaling. Sizes are the em size in pixels. Measurement and drawing use the same advances and
/// kerning, so laid-out text fits exactly. A bake is kept in the generated cache, so later starts
/// read it instead of baking. A font whose file could not be read draws a box for each character,
/// so missing text is visible.
class Font : public Object {
public:
    Font();
    ~Font() override;

    /// Reads a .ttf file and bakes it (or reads its kept bake); on failure the box-drawing
    /// placeholder comes back with `problem` set.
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
    using Glyph = BakedGlyph;
    float Layout(UiGeometry* out, std::string_view text, glm::vec2 baseline, float size,
                 const Color& color) const;
    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(const Glyph* left, const Glyph* right) const;
    void Adopt(BakedFont baked);

    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;  // by left and right glyph index, at the baked size
    std::unique_ptr<Texture> atlas_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;  // per pixel of em size
};

}  // namespace dw

DW_ENUM_NAMES(dw::FontStyle, {dw::FontStyle::Regular, "Regular"}, {dw::FontStyle::Bold, "Bold"});
