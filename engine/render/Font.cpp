/*
 * Bakes a TrueType file into a coverage atlas with glyph and kerning tables, then lays out UTF-8
 * text as textured quads. LoadFile tries the cache first, bakes and stores on a miss, and hands
 * either result to Adopt, which fills the lookup tables and creates the texture. Measuring and
 * drawing share Layout, so a measured width matches what is drawn. A font that cannot be loaded
 * still yields a usable object, which draws boxes.
 */
#include "engine/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/FontCache.h"

namespace dw {

namespace {

// Pixels per em in the atlas. Boxes, advances and kerning are stored at this size, and Layout
// scales them by size / kBakeSize.
constexpr float kBakeSize = 48.0f;
constexpr uint32_t kReplacement = '?';
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x20AC, 0x2190, 0x2192, 0x2605, 0x2713, 0x2715, 0x221E};
// Ordered from smallest to largest, because Bake keeps the first size that fits.
constexpr std::pair<int, int> kAtlasSizes[] = {{1024, 512}, {1024, 1024}, {2048, 2048}};

// Decodes one UTF-8 sequence at `i` and moves past it; malformed bytes decode as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80)
        return byte;
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 80 94, extra is 2 and the mask 0x0F, leaving
    // 2; the next bytes make it 0x80 and then 0x2014.
    uint32_t cp = byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a character after a truncated sequence is still
        // decoded by the next call.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// The code points every font bakes, in order.
std::vector<int> BakedCodepoints() {
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c)
        codepoints.push_back(c);
    for (int c = 160; c < 256; ++c)
        codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    return codepoints;
}

// Every setting a bake depends on, for the cache to tell bakes apart.
std::string BakeSettings() {
    // The oversampling is written out by hand here and must follow the stbtt_PackSetOversampling
    // call in Bake; the other values come from the constants.
    std::string text = "bake size " + std::to_string(kBakeSize) + ", oversampling 2x1, atlases";
    for (auto [width, height] : kAtlasSizes)
        text += " " + std::to_string(width) + "x" + std::to_string(height);
    text += ", code points";
    for (int c : BakedCodepoints())
        text += " " + std::to_string(c);
    return text;
}

// Bakes the font file `ttf` into `out`; false with `problem` set when it is not a usable font.
bool Bake(const std::vector<unsigned char>& ttf, BakedFont& out, std::string& problem) {
    stbtt_fontinfo info;
    // stb_truetype trusts its input; it gets only files that look like a font at all.
    int offset = ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(ttf.data(), 0) : -1;
    // The first font of a collection can start further into the file, so the 12-byte header must
    // also fit at that offset.
    if (offset < 0 || static_cast<size_t>(offset) + 12 > ttf.size() ||
        !stbtt_InitFont(&info, ttf.data(), offset)) {
        problem = "no font tables";
        return false;
    }
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font units become a fraction of the em: 1536 units in a 2048-unit em give 36 pixels at bake
    // size, stored as 0.75. The descent is negated because stb_truetype reports it as negative
    // below the baseline.
    out.ascent = ascent * emScale / kBakeSize;
    out.descent = -descent * emScale / kBakeSize;
    out.lineGap = gap * emScale / kBakeSize;

    std::vector<int> codepoints = BakedCodepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the packer scale by the em square instead of the ascent-to-descent
    // height. This matches emScale, so kerning and vertical metrics agree with the glyph boxes.
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // The smallest atlas the glyphs fit (an atlas is kept in memory and on the GPU for good).
    for (auto [width, height] : kAtlasSizes) {
        std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
        stbtt_pack_context pack;
        // One texel of padding keeps neighbouring glyphs from bleeding into each other under
        // bilinear filtering.
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr))
            continue;
        // Must precede the packing call. Glyphs get twice the horizontal resolution, while their
        // boxes and advances stay in bake-size pixels.
        stbtt_PackSetOversampling(&pack, 2, 1);
        bool ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (!ok)
            continue;
        // The atlas is stored bottom row first like every texture, one byte of coverage a texel.
        out.width = width;
        out.height = height;
        out.coverage.resize(coverage.size());
        for (int y = 0; y < height; ++y)
            std::copy_n(&coverage[static_cast<size_t>(height - 1 - y) * width], width,
                        &out.coverage[static_cast<size_t>(y) * width]);
        const auto w = static_cast<float>(width), h = static_cast<float>(height);
        for (size_t i = 0; i < codepoints.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            BakedGlyph g;
            g.codepoint = static_cast<uint32_t>(codepoints[i]);
            g.box = {p.xoff, p.yoff, p.xoff2, p.yoff2};
            // Because the rows were flipped, v is flipped too: a glyph top at row 128 of a 512-row
            // atlas gets v = 0.75.
            g.uv = {p.x0 / w, 1.0f - p.y0 / h, p.x1 / w, 1.0f - p.y1 / h};
            g.advance = p.xadvance;
            g.index = stbtt_FindGlyphIndex(&info, codepoints[i]);
            // Index 0 means the font lacks the character. Leaving it out lets Find fall back to
            // the replacement glyph, while the space is kept regardless so that it still advances.
            if (g.index != 0 || codepoints[i] == ' ')
                out.glyphs.push_back(g);
        }
        // Kerning of every pair of baked glyphs, so the font file need not be kept.
        for (const BakedGlyph& left : out.glyphs) {
            for (const BakedGlyph& right : out.glyphs) {
                // Code points sharing a glyph repeat a pair here with the same value; Adopt's map
                // collapses the repeats.
                if (int kern = stbtt_GetGlyphKernAdvance(&info, left.index, right.index); kern != 0)
                    out.kerning.push_back({left.index, right.index, kern * emScale});
            }
        }
        return true;
    }
    problem = "the glyphs do not fit an atlas";
    return false;
}

// Packs both indices into one key, left in the high half: (3, 5) becomes 0x0000000300000005. The
// 32-bit casts stop a negative right index from sign-extending over the left half.
uint64_t KerningKey(int left, int right) {
    return static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32 | static_cast<uint32_t>(right);
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

std::string Font::SystemFontPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Returns a font even on failure. `problem` must be empty on entry, since any text in it at the
// end turns the result into the box-drawing placeholder.
std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string& problem) {
    auto font = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes;
    if (in) {
        // The stream was opened at its end, so tellg gives the file size; a failed tellg returns
        // -1 and is clamped to 0.
        bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    BakedFont baked;
    if (!in) {
        problem = "cannot read the font file " + path + "; text is drawn as boxes";
    } else if (const std::string settings = BakeSettings(); FontCache::Read(bytes, settings, baked)) {
        font->Adopt(std::move(baked));
    } else if (Bake(bytes, baked, problem)) {
        // Only a successful bake reaches the cache, so a bad file is tried again on the next load.
        FontCache::Write(bytes, settings, baked);
        font->Adopt(std::move(baked));
    } else {
        problem = "the font file " + path + " is not a usable TrueType font (" + problem +
                  "); text is drawn as boxes";
    }
    if (!problem.empty()) {
        font->glyphs_.clear();
        Image white;
        white.width = white.height = 1;
        white.rgba = {255, 255, 255, 255};
        font->atlas_ = Texture::FromImage(std::move(white));
    }
    return font;
}

Font* Font::Default(FontStyle style) {
    std::string path = style == FontStyle::Bold ? "builtin/DejaVuSans-Bold" : "builtin/DejaVuSans";
    if (Resources::IsLoaded(path))
        return Resources::Load<Font>(path);
    std::string problem;
    auto font = LoadFile(SystemFontPath(style), problem);
    if (!problem.empty())
        Debug::LogError(problem);
    // A placeholder is registered too, so while it stays loaded later calls return it without
    // logging the error again.
    return static_cast<Font*>(Resources::Add(path, std::move(font)));
}

void Font::Adopt(BakedFont baked) {
    ascent_ = baked.ascent;
    descent_ = baked.descent;
    lineGap_ = baked.lineGap;
    for (const BakedGlyph& g : baked.glyphs)
        glyphs_[g.codepoint] = g;
    for (const BakedKerning& k : baked.kerning)
        kerning_[KerningKey(k.left, k.right)] = k.advance;
    atlas_ = Texture::FromCoverage(baked.width, baked.height, std::move(baked.coverage));
    atlas_->SetFilterMode(FilterMode::Bilinear);
    atlas_->SetWrapMode(TextureWrapMode::Clamp);
}

// Falls back to the question mark, and returns null only when the font lacks that as well; Layout
// then skips the character.
const Font::Glyph* Font::Find(uint32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end())
        return &it->second;
    if (auto it = glyphs_.find(kReplacement); it != glyphs_.end())
        return &it->second;
    return nullptr;
}

float Font::Kerning(const Glyph* left, const Glyph* right) const {
    // Layout passes a null left glyph at the start of each line.
    if (!left || !right)
        return 0;
    auto it = kerning_.find(KerningKey(left->index, right->index));
    return it == kerning_.end() ? 0.0f : it->second;
}

float Font::LineHeight(float size) const {
    return (ascent_ + descent_ + lineGap_) * size;
}
float Font::Ascent(float size) const {
    return ascent_ * size;
}
float Font::Descent(float size) const {
    return descent_ * size;
}

float Font::MeasureWidth(std::string_view text, float size) const {
    // Without an output Layout only measures, so the baseline and colour do not affect the result.
    return Layout(nullptr, text, glm::vec2(0.0f), size, Color::White());
}

float Font::AddText(UiGeometry& out, std::string_view text, glm::vec2 baseline, float size,
                    const Color& color) const {
    return Layout(&out, text, baseline, size, color);
}

// Walks the text once with x as the pen offset from the line start and y as the baseline, which
// grows upwards. Returns the width of the widest line, whether or not it draws. At size 24, k is
// 0.5, so a baked advance of 30 moves the pen 15.
float Font::Layout(UiGeometry* out, std::string_view text, glm::vec2 baseline, float size,
                   const Color& color) const {
    bool draw = out != nullptr;
    size = std::max(size, 0.0f);
    float k = size / kBakeSize;
    float widest = 0, x = 0, y = baseline.y;
    const Glyph* previous = nullptr;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            y -= LineHeight(size);
            // Prevents kerning between the last glyph of one line and the first of the next.
            previous = nullptr;
            continue;
        }
        if (cp == '\r')
            continue;
        if (IsPlaceholder()) {
            // Boxes the atlas' single white texel fills: visible, so a missing font is noticed.
            if (draw && cp != ' ') {
                glm::vec2 lo(baseline.x + x + size * 0.05f, y),
                    hi(baseline.x + x + size * 0.45f, y + size * 0.7f);
                glm::vec2 uv(0.5f);
                out->AddQuad({lo, uv, color}, {{hi.x, lo.y}, uv, color}, {hi, uv, color},
                             {{lo.x, hi.y}, uv, color});
            }
            // Every character, including a space, takes half the size: at size 20, boxes 8 wide
            // and 14 high stand 10 apart.
            x += size * 0.5f;
            continue;
        }
        const Glyph* g = Find(cp);
        if (!g)
            continue;
        // Kerning moves the pen before the quad is placed, so it shifts this glyph and all that
        // follow on the line.
        x += Kerning(previous, g) * k;
        // Glyphs with an empty box, such as the space, add no quad but still advance.
        if (draw && g->box.z > g->box.x) {
            float x0 = baseline.x + x + g->box.x * k, x1 = baseline.x + x + g->box.z * k;
            // The box measures y downwards from the baseline, hence the subtraction: with k = 0.5
            // and the baseline at 100, a box top of -36 lands at 118.
            float top = y - g->box.y * k, bottom = y - g->box.w * k;
            out->AddQuad({{x0, bottom}, {g->uv.x, g->uv.w}, color}, {{x1, bottom}, {g->uv.z, g->uv.w}, color},
                         {{x1, top}, {g->uv.z, g->uv.y}, color}, {{x0, top}, {g->uv.x, g->uv.y}, color});
        }
        x += g->advance * k;
        previous = g;
    }
    // The last line has no newline to record its width, so it is compared here.
    return std::max(widest, x);
}

}  // namespace dw
