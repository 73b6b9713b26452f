/*
 * Checks that a font read from the cache of bakes lays text out exactly as a freshly baked one,
 * and that a damaged bake is replaced. Each test copies a system font to one fixed path, loads it,
 * and compares layouts, kept files and logged warnings. The cache folder comes from an environment
 * variable, which the fixture redirects and later restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Font.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Fonts loaded from a copy of a system font, with a generated-cache folder of their own.
class FontCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const char* shared = std::getenv("DENTWORK_CACHE_DIR");
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // below.
        sharedCache_ = shared ? shared : "";
        setenv("DENTWORK_CACHE_DIR", (dataDir / "FontCache").c_str(), 1);
        fontPath_ = (dataDir / "Face.ttf").string();
    }
    void TearDown() override {
        // Empty stands for a variable that was not set, so it is removed rather than set to
        // nothing.
        if (sharedCache_.empty())
            unsetenv("DENTWORK_CACHE_DIR");
        else
            setenv("DENTWORK_CACHE_DIR", sharedCache_.c_str(), 1);
        EngineFixture::TearDown();
    }

    void UseFace(FontStyle style) {
        // The path stays the same for every style, so a cache going by path alone would return the
        // wrong face.
        fs::copy_file(Font::SystemFontPath(style), fontPath_, fs::copy_options::overwrite_existing);
    }
    std::unique_ptr<Font> Load() {
        std::string problem;
        auto font = Font::LoadFile(fontPath_, problem);
        EXPECT_EQ(problem, "");
        return font;
    }
    // The kept bakes, each a file of the cache folder.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        // The iterator throws when the folder does not exist, so call this after a Load has kept
        // something.
        for (const auto& entry : fs::recursive_directory_iterator(dataDir / "FontCache")) {
            if (entry.is_regular_file() && entry.path().filename().string().starts_with("font-"))
                files.push_back(entry.path());
        }
        return files;
    }
    // A running total over the test, so compare it with an earlier reading.
    int Warnings() const { return log->Count(LogLevel::Warning, "is baked again"); }

    // What a font makes of text with kerned pairs, line breaks and a character it lacks.
    struct Layout {
        float width = 0;
        std::vector<float> numbers;  // every vertex's position and texture coordinate
        int atlasWidth = 0, atlasHeight = 0;
        // Compares floats exactly: a cached bake has to reproduce every glyph position and texture
        // coordinate bit for bit.
        bool operator==(const Layout&) const = default;
    };
    static Layout LayOut(const Font& font) {
        Layout out;
        UiGeometry g;
        out.width = font.AddText(g, "AVATAR Ty, WAVE\n\"Dent\" 1 234 \xE2\x82\xAC \xE4\xB8\xAD", {3, 40}, 27,
                                 Color::White());
        for (const UiVertex& v : g.vertices)
            out.numbers.insert(out.numbers.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y});
        out.atlasWidth = font.atlas()->width();
        out.atlasHeight = font.atlas()->height();
        return out;
    }

    std::string fontPath_;

private:
    std::string sharedCache_;
};

TEST_F(FontCacheTest, AKeptBakeLaysOutTextAsBakingDoesAndAChangedFileIsBakedAgain) {
    UseFace(FontStyle::Regular);
    auto baked = Load();
    ASSERT_FALSE(baked->IsPlaceholder());
    ASSERT_EQ(Kept().size(), 1u) << "the bake is kept";
    const Layout fresh = LayOut(*baked);
    // Shows that this face really has kerning, so the layout comparison below covers kerned pairs
    // as well.
    EXPECT_LT(baked->MeasureWidth("AV", 30), baked->MeasureWidth("A", 30) + baked->MeasureWidth("V", 30))
        << "kerned";

    auto read = Load();
    EXPECT_EQ(LayOut(*read), fresh) << "read from the cache";
    EXPECT_EQ(Warnings(), 0);

    UseFace(FontStyle::Bold);
    auto bold = Load();
    EXPECT_NE(LayOut(*bold).width, fresh.width) << "the bold file's own bake, not the regular one's";
    // The regular bake stays beside the bold one; a changed font adds a file and replaces none.
    EXPECT_EQ(Kept().size(), 2u);
}

TEST_F(FontCacheTest, ADamagedOrShortBakeIsBakedAgainWithAWarning) {
    UseFace(FontStyle::Regular);
    const Layout fresh = LayOut(*Load());
    ASSERT_EQ(Kept().size(), 1u);
    const fs::path kept = Kept().front();
    std::ifstream in(kept, std::ios::binary);
    // The intact bytes are taken once, and each case below damages a fresh copy of them.
    const std::vector<char> whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();

    struct Case {
        const char* what;
        size_t keep;     // bytes kept from the front
        size_t flipped;  // counted from the end; 0 flips nothing
    };
    for (const Case& c : {Case{"cut short", whole.size() - 100, 0},
                          Case{"an atlas byte flipped", whole.size(), 10}, Case{"only its head", 40, 0}}) {
        std::vector<char> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
        // XOR with a non-zero value changes the byte whatever it held.
        if (c.flipped > 0)
            bytes[bytes.size() - c.flipped] ^= 0x5A;
        // The temporary stream closes at the end of this statement, so the damaged file is
        // complete on disk before the next Load.
        std::ofstream(kept, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const int before = Warnings();
        EXPECT_EQ(LayOut(*Load()), fresh) << c.what;
        EXPECT_EQ(Warnings(), before + 1) << c.what;
        EXPECT_EQ(fs::file_size(kept), whole.size()) << c.what << ": kept whole again";
        // A second load proves the rewritten file is readable, since baking again would log
        // another warning.
        EXPECT_EQ(LayOut(*Load()), fresh) << c.what;
        EXPECT_EQ(Warnings(), before + 1) << c.what << ": the new bake reads without a warning";
    }
}

}  // namespace
}  // namespace dw::test
