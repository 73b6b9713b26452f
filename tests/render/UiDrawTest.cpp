/*
 * Tests UI drawing at two levels. The UiQuadsShare cases build geometry and compare its area,
 * corner widths and texture coordinates without drawing. The UiDrawTest cases add geometry to the
 * frame's UiDrawList with a texture and a sort key, run one frame, then read the image back and
 * examine pixels; the geometry must be in the list before RunFrames, and ReadPixels must come
 * after it. Rectangles are x, y, width, height with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiQuads.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

// Adds pixel counting to the render fixture. The counts hold only over a background no brighter
// than half, which would otherwise be counted as drawn.
class UiDrawTest : public RenderFixture {
protected:
    // Counts pixels brighter than half inside x0..x1, y0..y1 (inclusive-exclusive).
    static int LitPixels(const Image& image, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += Brightness(image.At(x, y)) > 0.5f ? 1 : 0;
        }
        return count;
    }
    static int LitPixels(const Image& image) { return LitPixels(image, 0, 0, image.width, image.height); }
};

// The area divided by the rectangle's 200 x 80 = 16000 must equal the share. An amount of 1.5 has
// to act as 1, and 0 has to leave no area.
TEST(UiQuadsShare, FilledQuadsCoverTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f},   {FillMethod::Radial360, 1, false, 0.25f, 0.25f},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f},     {FillMethod::Radial360, 3, false, 0.75f, 0.75f},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {FillMethod::Radial360, 0, true, 1.0f, 1.0f},
        {FillMethod::Radial360, 0, true, 0.0f, 0.0f},     {FillMethod::Horizontal, 1, false, 0.3f, 0.3f},
        {FillMethod::Vertical, 0, false, 0.7f, 0.7f},     {FillMethod::Vertical, 1, false, 1.5f, 1.0f},
    };
    // The 0.125 case shows the difference: half of the 100 x 40 bottom-left quadrant is 2000, an
    // eighth of 16000. A true 45 degree sweep from the centre would cover 40 x 40 / 2 = 800, a
    // share of 0.05.
    const glm::vec4 rect(10, 20, 200, 80);  // not square: shares hold in the rectangle's own terms
    for (const Case& c : cases) {
        UiGeometry g;
        UiQuads::Filled(g, rect, nullptr, Color::White(), c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(g.Area() / (rect.z * rect.w), c.share, 1e-4f)
            << EnumToName(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(UiQuadsShare, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    auto texture = TextureGenerator::Checker(32, 32, 4, Color::White(), Color::Black());
    auto sprite = Sprite::Create(texture.get(), glm::vec4(0.0f), glm::vec4(8, 8, 8, 8));
    struct Case {
        glm::vec4 rect;
        float corner;  // expected width of the bottom-left corner piece
        size_t quads;
    };
    // At 200 x 100 the borders of 8 fit and give 3 x 3 quads. At 10 x 10 two borders need 16, so
    // they shrink by 10/16 to 5 each; the middle row and column then have no size, and the 4
    // corners remain.
    for (const Case& c : {Case{{0, 0, 200, 100}, 8, 9}, Case{{0, 0, 10, 10}, 5, 4}}) {
        UiGeometry g;
        UiQuads::Sliced(g, c.rect, sprite.get(), Color::White());
        ASSERT_EQ(g.vertices.size(), c.quads * 4);
        EXPECT_FLOAT_EQ(g.vertices[1].position.x - g.vertices[0].position.x, c.corner);
        // The border is 8 of 32 texels, so u is 0.25 even when the corner is squeezed to 5 units.
        EXPECT_FLOAT_EQ(g.vertices[1].uv.x, 0.25f) << "the corner piece shows exactly the sprite's border";
        EXPECT_NEAR(g.Area(), c.rect.z * c.rect.w, 1e-3f);
    }
}

TEST_F(UiDrawTest, RadialQuarterFillCoversTheQuadrantItSweeps) {
    DW_REQUIRE_GPU();
    UiGeometry g;
    UiQuads::Filled(g, {20, 10, 100, 100}, nullptr, Color::White(), FillMethod::Radial360, 0, true, 0.25f);
    UiDrawList::Frame().Add(g, nullptr, 0);
    RunFrames(1);
    Image image = render->ReadPixels();
    int lit = LitPixels(image);
    // A quarter of 100 x 100 is 2500 pixels. This count takes in the whole image, so comparing it
    // with the quadrant's own count also catches pixels lit elsewhere.
    EXPECT_NEAR(lit, 2500, 100);
    // Clockwise from the bottom on a y-up screen sweeps to the left: the bottom-left quadrant.
    EXPECT_NEAR(LitPixels(image, 20, 10, 70, 60), lit, 60);
}

TEST_F(UiDrawTest, AMinifiedTextureReadsItsMipmapsAverage) {
    DW_REQUIRE_GPU();
    // One-texel black and white checks drawn at an eighth of their size: the level that matches
    // holds their average, mid grey (the full-size level alone would show black or white texels,
    // and a texture with missing levels reads black).
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(96, 40)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Both sizes halve evenly three times, and an eighth is level 3: 64 x 64 becomes 8 x 8,
        // and 96 x 40 becomes 12 x 5.
        auto texture = TextureGenerator::Checker(size.x, size.y, size.x, Color::White(), Color::Black());
        texture->SetFilterMode(FilterMode::Trilinear);
        UiGeometry g;
        UiQuads::SimpleUv(g, {20, 20, size.x / 8.0f, size.y / 8.0f}, {0, 0, 1, 1}, Color::White());
        UiDrawList::Frame().Add(g, texture.get(), 0);
        RunFrames(1);
        Image image = render->ReadPixels();
        for (const glm::ivec2 at : {glm::ivec2(21, 21), glm::ivec2(23, 22)})
            EXPECT_NEAR(Brightness(image.At(at.x, at.y)), 0.5f, 0.1f) << "at " << at.x << "," << at.y;
    }
}

TEST_F(UiDrawTest, TextDrawsGlyphPixelsAsWideAsMeasured) {
    DW_REQUIRE_GPU();
    Font* font = Font::Default(FontStyle::Bold);
    ASSERT_FALSE(font->IsPlaceholder());
    UiGeometry g;
    const glm::vec2 baseline(10, 50);
    float width = font->AddText(g, "Dent", baseline, 32, Color::White());
    EXPECT_FLOAT_EQ(width, font->MeasureWidth("Dent", 32));
    EXPECT_GT(font->MeasureWidth("Dent", 32), font->MeasureWidth("Dent", 16) * 1.9f);
    EXPECT_GT(Font::Default(FontStyle::Bold)->MeasureWidth("Dent", 32),
              Font::Default(FontStyle::Regular)->MeasureWidth("Dent", 32));
    UiDrawList::Frame().Add(g, font->atlas(), 0);
    RunFrames(1);
    Image image = render->ReadPixels();

    // The bounds start inside out, so the first lit pixel sets all four. With none lit, maxX stays
    // -1 and the assertion after the loop stops the test before the bounds are compared.
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Brightness(image.At(x, y)) > 0.5f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    ASSERT_GE(maxX, 0) << "no glyph pixels";
    EXPECT_GT(LitPixels(image), 150);
    EXPECT_NEAR(minX, baseline.x, 4);
    EXPECT_NEAR(maxX, baseline.x + width, 5);
    EXPECT_GE(minY, baseline.y - 2) << "no letter of \"Dent\" reaches below the baseline";
    EXPECT_NEAR(maxY, baseline.y + font->Ascent(32) * 0.75f, 5) << "capital height";
}

TEST_F(UiDrawTest, PicturesBetweenTextKeepTheirColours) {
    DW_REQUIRE_GPU();
    // The glyph atlas holds coverage only: a picture drawn between two texts must not read as one.
    Font* font = Font::Default(FontStyle::Bold);
    auto red = TextureGenerator::Checker(8, 8, 2, {1, 0, 0, 1}, {1, 0, 0, 1});
    UiGeometry before, picture, after;
    font->AddText(before, "Dent", {4, 70}, 24, {0, 1, 0, 1});
    // A white tint leaves the texture's red unchanged. Read as glyph coverage, the quad would show
    // the tint alone and come out white.
    UiQuads::SimpleUv(picture, {72, 20, 20, 20}, {0, 0, 1, 1}, Color::White());
    font->AddText(after, "Dent", {96, 70}, 24, {0, 1, 0, 1});
    UiDrawList& list = UiDrawList::Frame();
    // Keys 0, 1 and 2 put the picture between two draws from the atlas, so drawing has to switch
    // from text to picture and back again.
    list.Add(before, font->atlas(), 0);
    list.Add(picture, red.get(), 1);
    list.Add(after, font->atlas(), 2);
    RunFrames(1);
    Image image = render->ReadPixels();
    const Color inside = image.At(82, 30);
    EXPECT_GT(inside.r, 0.9f);
    EXPECT_LT(inside.g + inside.b, 0.1f) << "the picture is red, not white";
    for (int x0 : {4, 96}) {
        int green = 0;
        for (int y = 60; y < 110; ++y) {
            for (int x = x0; x < x0 + 60; ++x)
                green += image.At(x, y).g > 0.5f && image.At(x, y).r < 0.2f ? 1 : 0;
        }
        EXPECT_GT(green, 60) << "the text at x " << x0 << " is drawn in its colour";
    }
}

TEST_F(UiDrawTest, HigherSortKeyDrawsOnTopAndClipRectCuts) {
    DW_REQUIRE_GPU();
    UiGeometry red, green;
    UiQuads::SimpleUv(red, {0, 0, 100, 100}, {0, 0, 1, 1}, {1, 0, 0, 1});
    UiQuads::SimpleUv(green, {0, 0, 100, 100}, {0, 0, 1, 1}, {0, 1, 0, 1});
    UiDrawList& list = UiDrawList::Frame();
    list.Add(red, nullptr, 5);
    list.Add(green, nullptr, 1, glm::vec4(0, 0, 50, 100));  // added later, but below and clipped
    UiGeometry blue;
    UiQuads::SimpleUv(blue, {120, 0, 30, 30}, {0, 0, 1, 1}, {0, 0, 1, 1});
    // The clip rectangle holds min and max corners: x 130 to 140 leaves 10 of the quad's 30
    // columns. Taken as position and size it would reach x 270 and leave 20.
    list.Add(blue, nullptr, 0, glm::vec4(130, 0, 140, 30));
    RunFrames(1);
    Image image = render->ReadPixels();
    // This point lies inside green's clip rectangle, so green would show here if the order of
    // adding decided instead of the sort key.
    EXPECT_GT(image.At(25, 50).r, 0.9f);
    EXPECT_LT(image.At(25, 50).g, 0.1f);
    int blueCount = 0;
    for (int x = 110; x < 160; ++x)
        blueCount += image.At(x, 10).b > 0.9f ? 1 : 0;
    EXPECT_EQ(blueCount, 10) << "only the clip rectangle's 10 columns of the blue quad show";
}

}  // namespace
}  // namespace dw::test
