#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace dw {

/// Whether lines longer than the rectangle wrap onto the next line.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines below the rectangle are cut off.
enum class VerticalWrapMode { Truncate, Overflow };

/// A text: a string drawn in a font at a size, aligned in its rectangle, wrapped and cut to it.
class Text : public Graphic {
private:
    Font* FontToUse() const;

public:
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    /// The font; a text without one logs an error once and draws with the default font.
    Font* font() const { return font_.Get(); }
    void SetFont(Font* f) { font_ = f; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    /// Line height as a multiple of the font's.
    float lineSpacing() const { return lineSpacing_; }

    /// The lines the text breaks into for a rectangle `width` wide (no wrapping when negative).
    std::vector<std::string> BreakLines(float width) const;
    /// Width and height of the whole text, unwrapped.
    glm::vec2 PreferredSize() const override;
    void Draw(UiDrawList& list) const override;

protected:
    void PutDrawKey(UiDrawKey& key) const override;

public:
    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("text", text_);
        v("font", font_);
        v("fontSize", fontSize_);
        v("fontStyle", fontStyle_);
        v("alignment", alignment_);
        v("horizontalOverflow", horizontalOverflow_);
        v("verticalOverflow", verticalOverflow_);
        v("lineSpacing", lineSpacing_);
    }

private:
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Regular;
    Ref<Font> font_;
    mutable bool reportedNoFont_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
};

}  // namespace dw

DW_ENUM_NAMES(dw::HorizontalWrapMode, {dw::HorizontalWrapMode::Wrap, "Wrap"},
              {dw::HorizontalWrapMode::Overflow, "Overflow"});
DW_ENUM_NAMES(dw::VerticalWrapMode, {dw::VerticalWrapMode::Truncate, "Truncate"},
              {dw::VerticalWrapMode::Overflow, "Overflow"});
