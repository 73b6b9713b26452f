#pragma once

#include <string>

#include "engine/core/EnumTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace dw {

/// Whether lines longer than the rectangle wrap onto the next line.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines below the rectangle are cut off.
enum class VerticalWrapMode { Truncate, Overflow };
/// Regular or bold letters.
enum class FontStyle { Normal, Bold };

/// A text: a string drawn in a font at a size, aligned in its rectangle, wrapped and cut to it.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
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

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("text", text_);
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
    FontStyle fontStyle_ = FontStyle::Normal;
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
DW_ENUM_NAMES(dw::FontStyle, {dw::FontStyle::Normal, "Normal"}, {dw::FontStyle::Bold, "Bold"});
