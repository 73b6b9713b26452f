/*
 * Packs a baked font into one flat run of bytes for the GeneratedCache and unpacks it at a later
 * start. Write lays down the sum, the metrics and counts, the glyph records, the kerning records
 * and last the atlas coverage; Parse takes them back in the same order, so the two must change
 * together, along with the record sizes below. Both sides find the entry through the text from
 * Describe. Read hands out a font only after Parse has accepted the sum, the sizes and the values;
 * otherwise it returns false and the caller has to bake.
 */
#include "engine/render/FontCache.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GeneratedCache.h"

namespace dw {

namespace {

constexpr char kKind[] = "font";
constexpr int kMostAtlasSide = 4096;
constexpr size_t kMostGlyphs = 65536;
constexpr size_t kSumSize = 8;
// Seven 4-byte fields follow the 8-byte sum: three metrics, width, height and two counts, 36 bytes
// in all.
constexpr size_t kHeadSize = kSumSize + 7 * 4;  // the sum, metrics, atlas size, glyph and kerning counts
// Codepoint, four box values, four uv values, advance and index: 44 bytes.
constexpr size_t kGlyphSize = 11 * 4;
constexpr size_t kKerningSize = 3 * 4;

// Fixed-size fields in this machine's byte order, one after another.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    template <class T>
    void Put(const T& value) {
        // Copies the object's raw bytes, so T must be trivially copyable and of a fixed size; that
        // is why callers cast counts and ints to int32_t or uint32_t first.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        out_.insert(out_.end(), bytes, bytes + sizeof value);
    }

private:
    std::vector<uint8_t>& out_;
};

// Takes fields back in the order Writer put them. It checks no bounds itself: Parse must have
// compared the buffer's size with the fields it is about to read.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& in) : in_(in) {}
    template <class T>
    T Get() {
        T value{};
        std::memcpy(&value, in_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

private:
    const std::vector<uint8_t>& in_;
    size_t at_ = 0;
};

void PutVec4(Writer& w, const glm::vec4& v) {
    for (int i = 0; i < 4; ++i)
        w.Put(v[i]);
}

glm::vec4 GetVec4(Reader& r) {
    glm::vec4 v;
    for (int i = 0; i < 4; ++i)
        v[i] = r.Get<float>();
    return v;
}

// A sum of every byte after the sum itself, so a damaged atlas is noticed too: the cache checks
// only that the file is whole.
uint64_t Sum(const std::vector<uint8_t>& kept) {
    // Needs at least kSumSize bytes, or the subtraction would wrap round; Parse tests the size
    // first and Write has put the whole head by then.
    return GeneratedCache::Fnv1a(
        std::string_view(reinterpret_cast<const char*>(kept.data()) + kSumSize, kept.size() - kSumSize));
}

// Reads a whole bake; false when the sizes, values or sum cannot be one.
bool Parse(const std::vector<uint8_t>& kept, BakedFont& font) {
    if (kept.size() < kHeadSize)
        return false;
    Reader r(kept);
    if (r.Get<uint64_t>() != Sum(kept))
        return false;
    font.ascent = r.Get<float>();
    font.descent = r.Get<float>();
    font.lineGap = r.Get<float>();
    font.width = r.Get<int32_t>();
    font.height = r.Get<int32_t>();
    const auto glyphs = r.Get<uint32_t>();
    const auto kerning = r.Get<uint32_t>();
    // These limits come before any allocation: with both sides at most 4096 the coverage is at
    // most 16,777,216 bytes. A kerning count of zero is allowed, a glyph count of zero is not.
    if (font.width <= 0 || font.height <= 0 || font.width > kMostAtlasSide || font.height > kMostAtlasSide ||
        glyphs == 0 || glyphs > kMostGlyphs || !std::isfinite(font.ascent) || !std::isfinite(font.descent) ||
        !std::isfinite(font.lineGap))
        return false;
    const size_t coverage = static_cast<size_t>(font.width) * static_cast<size_t>(font.height);
    // The exact match lets the loops below read without further checks, and keeps a wrong count
    // from causing a huge resize. For 2 glyphs, 1 kerning pair and a 16×8 atlas it is 36 + 88 + 12
    // + 128 = 264 bytes. The 64-bit products hold even the largest 32-bit counts.
    if (kept.size() !=
        uint64_t{kHeadSize} + uint64_t{glyphs} * kGlyphSize + uint64_t{kerning} * kKerningSize + coverage)
        return false;
    font.glyphs.resize(glyphs);
    for (BakedGlyph& g : font.glyphs) {
        g.codepoint = r.Get<uint32_t>();
        g.box = GetVec4(r);
        g.uv = GetVec4(r);
        g.advance = r.Get<float>();
        g.index = r.Get<int32_t>();
        for (int i = 0; i < 4; ++i) {
            // The uv test is written as a negated range so that NaN, which fails both comparisons,
            // is refused too.
            if (!std::isfinite(g.box[i]) || !(g.uv[i] >= 0.0f && g.uv[i] <= 1.0f))
                return false;
        }
        if (!std::isfinite(g.advance) || g.index < 0)
            return false;
    }
    font.kerning.resize(kerning);
    for (BakedKerning& k : font.kerning) {
        k.left = r.Get<int32_t>();
        k.right = r.Get<int32_t>();
        k.advance = r.Get<float>();
        if (!std::isfinite(k.advance))
            return false;
    }
    // The coverage is the tail of the buffer, and the size check above puts its start right after
    // the last kerning record.
    font.coverage.assign(kept.end() - static_cast<std::ptrdiff_t>(coverage), kept.end());
    return true;
}

}  // namespace

std::string FontCache::Describe(std::span<const unsigned char> bytes, const std::string& settings) {
    const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return "font file of " + std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(GeneratedCache::Fnv1a(file)) + "; " + settings;
}

bool FontCache::Read(std::span<const unsigned char> bytes, const std::string& settings, BakedFont& font) {
    const std::string description = Describe(bytes, settings);
    std::vector<uint8_t> kept;
    if (!GeneratedCache::Read(kKind, description, kept)) {
        // A failed read can mean that nothing is kept or that the file is not whole; the warning
        // is for the second case, told apart by the file being there. The error_code form keeps
        // exists from throwing.
        std::error_code ec;
        const std::string path = GeneratedCache::PathOf(kKind, description);
        if (std::filesystem::exists(path, ec))
            Debug::LogWarning("#Tegrin The baked font in " + path + " is cut short; the font is baked again");
        return false;
    }
    if (Parse(kept, font))
        return true;
    // Parse may have filled part of the font before it failed, so the caller gets an empty one.
    font = {};
    Debug::LogWarning("#Tegrin The baked font in " + GeneratedCache::PathOf(kKind, description) +
                      " is damaged; the font is baked again");
    return false;
}

void FontCache::Write(std::span<const unsigned char> bytes, const std::string& settings,
                      const BakedFont& font) {
    std::vector<uint8_t> kept;
    kept.reserve(kHeadSize + font.glyphs.size() * kGlyphSize + font.kerning.size() * kKerningSize +
                 font.coverage.size());
    Writer w(kept);
    w.Put(uint64_t{0});  // the sum, once the rest is written
    w.Put(font.ascent);
    w.Put(font.descent);
    w.Put(font.lineGap);
    w.Put(static_cast<int32_t>(font.width));
    w.Put(static_cast<int32_t>(font.height));
    w.Put(static_cast<uint32_t>(font.glyphs.size()));
    w.Put(static_cast<uint32_t>(font.kerning.size()));
    for (const BakedGlyph& g : font.glyphs) {
        w.Put(g.codepoint);
        PutVec4(w, g.box);
        PutVec4(w, g.uv);
        w.Put(g.advance);
        w.Put(static_cast<int32_t>(g.index));
    }
    for (const BakedKerning& k : font.kerning) {
        w.Put(static_cast<int32_t>(k.left));
        w.Put(static_cast<int32_t>(k.right));
        w.Put(k.advance);
    }
    // Parse expects exactly width × height bytes here, so a bake with any other amount of coverage
    // would be refused when read.
    kept.insert(kept.end(), font.coverage.begin(), font.coverage.end());
    const uint64_t sum = Sum(kept);
    std::memcpy(kept.data(), &sum, sizeof sum);
    GeneratedCache::Write(kKind, Describe(bytes, settings), kept);
}

}  // namespace dw
