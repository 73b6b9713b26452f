/*
 * Turns a string into glyph quads in three steps: choose a font, break the text into lines, then
 * place each line in the local rectangle, where y grows upwards. Drawing and size measurement
 * share BreakLines, so they agree on where paragraphs end. Negative width turns wrapping off.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/HierarchyPath.h"

namespace dw {

Font* Text::FontToUse() const {
    if (Font* f = font_.Get())
        return f;
    // The flag is never cleared, so each text logs at most once however often it is measured or
    // drawn.
    if (!reportedNoFont_) {
        reportedNoFont_ = true;
        Debug::LogError("Text on " + HierarchyPath(*gameObject()) + " has no font; the default font is used");
    }
    return Font::Default(fontStyle_);
}

std::vector<std::string> Text::BreakLines(float width) const {
    std::vector<std::string> lines;
    Font* font = FontToUse();
    float size = static_cast<float>(fontSize_);
    size_t start = 0;
    // The test includes the end position, so empty text gives one empty line and "a\n" gives "a"
    // and "".
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        std::string paragraph =
            text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (width < 0 || !font || font->MeasureWidth(paragraph, size) <= width) {
            lines.push_back(paragraph);
        } else {
            // Greedy word wrap; a word longer than the line stays whole on its own line.
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                std::string word =
                    paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // The non-empty test stops an overlong first word from pushing an empty line ahead
                // of itself.
                if (!line.empty() && font->MeasureWidth(candidate, size) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::string::npos)
                    break;
                i = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

glm::vec2 Text::PreferredSize() const {
    Font* font = FontToUse();
    if (!font)
        return {0.0f, 0.0f};
    float size = static_cast<float>(fontSize_);
    // Empty text still measures one line high, because BreakLines returns one empty line for it.
    std::vector<std::string> lines = BreakLines(-1.0f);
    float width = 0.0f;
    for (const std::string& line : lines)
        width = std::max(width, font->MeasureWidth(line, size));
    return {std::ceil(width),
            std::ceil(font->LineHeight(size) * lineSpacing_ * static_cast<float>(lines.size()))};
}

void Text::PutDrawKey(UiDrawKey& key) const {
    // Every field that Draw reads has to be put in the key, or a change to it would leave the old
    // triangles in use.
    Graphic::PutDrawKey(key);
    key.Put(text_);
    key.Put(font_.Get());  // not FontToUse: an empty text without a font reports nothing
    key.Put(fontSize_);
    key.Put(fontStyle_);
    key.Put(alignment_);
    key.Put(horizontalOverflow_);
    key.Put(verticalOverflow_);
    key.Put(lineSpacing_);
}

void Text::Draw(UiDrawList& list) const {
    if (text_.empty())
        return;
    Font* font = FontToUse();
    glm::vec4 rect = LocalRect();
    if (!font || rect.z <= 0 || rect.w <= 0)
        return;
    float size = static_cast<float>(fontSize_);
    float lineHeight = font->LineHeight(size) * lineSpacing_;
    std::vector<std::string> lines =
        BreakLines(horizontalOverflow_ == HorizontalWrapMode::Wrap ? rect.z : -1.0f);
    float block = lineHeight * static_cast<float>(lines.size());
    // With a rectangle 100 high at y 0 and two lines of 20, middle alignment gives top = 100 -
    // (100 - 40) * 0.5 = 70. A block taller than the rectangle makes the free space negative, so
    // the text overhangs.
    float top = rect.y + rect.w - (rect.w - block) * AnchorFractionFromTop(alignment_);
    float xFraction = AnchorFractionX(alignment_);
    UiGeometry geometry;
    Color color = DrawColor();
    for (size_t i = 0; i < lines.size(); ++i) {
        float lineTop = top - lineHeight * static_cast<float>(i);
        // The first line is kept even when it doesn't fit, and half a unit of overhang is
        // tolerated.
        if (verticalOverflow_ == VerticalWrapMode::Truncate && lineTop - lineHeight < rect.y - 0.5f && i > 0)
            break;
        float width = font->MeasureWidth(lines[i], size);
        float x = rect.x + (rect.z - width) * xFraction;
        // Line height beyond ascent plus descent is split evenly above and below: height 20,
        // ascent 12 and descent 4 put the baseline 14 under the line's top.
        float baseline =
            lineTop - (lineHeight - (font->Ascent(size) + font->Descent(size))) * 0.5f - font->Ascent(size);
        font->AddText(geometry, lines[i], {x, baseline}, size, color);
    }
    Emit(list, geometry, font->atlas());
}

}  // namespace dw
