/*
 * Checks the pixels the UI puts on screen and the sprites generated from JSON descriptions. The
 * drawing tests lay out rectangles, then BrightPixels runs a frame, reads the picture back and
 * counts lit pixels in a region. The other tests call SpriteGenerator directly and gather its
 * complaints in a CollectingContext. The fixture sets a 400×200 screen with one canvas unit per
 * pixel, so MakeRect's numbers are also pixel coordinates; without a GPU every test here is
 * skipped, even those that draw nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FieldOps.h"
#include "engine/core/GeneratedCache.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteGenerator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

/// Counts the problems a description reports.
class CollectingContext : public ReadContext {
public:
    Object* LookupId(const std::string&) override { return nullptr; }
    Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
    // Puts the field being read in front, so a test can check both the place and the text of a
    // problem.
    void Error(const std::string& problem) override { problems.push_back(at.field + ": " + problem); }
    std::vector<std::string> problems;
};

class UiDrawingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::SetResolution(400, 200);
        canvasObject->GetComponent<CanvasScaler>()->SetUiScaleMode(CanvasScaleMode::ConstantPixelSize);
        render = engine->GetModule<RenderSystem>();
        // Skipping in SetUp keeps the test body from running, while TearDown still runs and
        // restores the resolution.
        if (!render || !render->gpuAvailable())
            GTEST_SKIP() << "no GL on this machine";
    }
    void TearDown() override {
        Screen::SetResolution(1920, 1080);
        UiFixture::TearDown();
    }
    /// Pixels brighter than mid-grey in the rectangle (x, y, w, h) of the last drawn frame.
    int BrightPixels(glm::ivec4 r) {
        // Each call advances the engine by one frame, so two calls in a row see two different
        // frames. The loops do not clip r, so it must stay inside the screen.
        RunFrames(1);
        Image pixels = render->ReadPixels();
        int count = 0;
        for (int y = r.y; y < r.y + r.w; ++y)
            for (int x = r.x; x < r.x + r.z; ++x)
                count += pixels.At(x, y).r > 0.5f ? 1 : 0;
        return count;
    }
    RenderSystem* render = nullptr;
};

TEST_F(UiDrawingTest, FillAmountsCoverTheirShareOfPixels) {
    RectTransform* rt = MakeRect("Bar", {100, 50}, {200, 100});
    auto* image = rt->gameObject()->AddComponent<UiImage>();
    image->SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    } cases[] = {{FillMethod::Horizontal, 0, 0.25f},
                 {FillMethod::Vertical, 1, 0.75f},
                 {FillMethod::Radial360, 2, 0.5f},
                 {FillMethod::Radial360, 0, 0.0f},
                 {FillMethod::Horizontal, 1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // 20000 is the bar's 200 × 100 pixels, and 0.02 allows 400 of them either way: an amount
        // of 0.25 has to light between 4600 and 5400.
        EXPECT_NEAR(BrightPixels({100, 50, 200, 100}) / 20000.0f, c.amount, 0.02f);
    }
    // A share of pixels does not tell which side is filled, so the two halves, 10000 pixels each,
    // are counted apart.
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.5f);
    EXPECT_GT(BrightPixels({100, 50, 100, 100}), 9800) << "origin left fills the left half";
    EXPECT_EQ(BrightPixels({200, 50, 100, 100}), 0);
}

TEST_F(UiDrawingTest, GeneratedIconsAndTextDrawPixels) {
    const char* icons[] = {"Lock", "Tick",  "Cash",    "Car",  "Arrow",
                           "Gear", "Pause", "Restart", "Back", "Wrench"};
    for (int i = 0; i < 10; ++i) {
        RectTransform* rt = MakeRect(icons[i], {static_cast<float>(i * 40), 150}, {40, 40});
        auto* image = rt->gameObject()->AddComponent<UiImage>();
        image->SetSprite(Resources::Load<Sprite>(std::string("UI/Sprites/Icon") + icons[i]));
        ASSERT_NE(image->sprite(), nullptr) << icons[i];
    }
    // Each icon has its own 40×40 cell, 1600 pixels. The upper bound matters because a UiImage
    // without a sprite fills its whole rectangle, as the bar in the fill test does.
    for (int i = 0; i < 10; ++i) {
        int lit = BrightPixels({i * 40, 150, 40, 40});
        EXPECT_GT(lit, 150) << icons[i] << " draws a shape";
        EXPECT_LT(lit, 1500) << icons[i] << " is not a full square";
    }
    RectTransform* label = MakeRect("Label", {0, 0}, {400, 100});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("DENTWORK");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Has to come before BrightPixels, which runs the frame that reports the missing font.
    ExpectError("Text on Canvas/Label has no font");
    EXPECT_GT(BrightPixels({0, 0, 400, 100}), 500)
        << "a text without a font still shows, with the default font";
    EXPECT_EQ(ErrorCount("has no font"), 1);
}

// A headless frame's UI is drawn only when a picture is asked for, yet the picture after a frame
// shows the UI that frame had: also a panel the end of the frame destroys.
TEST_F(UiDrawingTest, APictureAfterAFrameShowsThatFramesUi) {
    RectTransform* rt = MakeRect("Panel", {100, 50}, {200, 100});
    rt->gameObject()->AddComponent<UiImage>();
    EXPECT_GT(BrightPixels({100, 50, 200, 100}), 19800);
    // The panel outlives this call: the frame run by the next BrightPixels still draws it and
    // removes it at its end, so only the call after that finds the region empty.
    Object::Destroy(rt->gameObject());
    EXPECT_GT(BrightPixels({100, 50, 200, 100}), 19800) << "the frame that destroys the panel drew it";
    EXPECT_EQ(BrightPixels({100, 50, 200, 100}), 0) << "the next frame has none";
}

// A silhouette (a card's picture of a car) is opaque exactly over its boxes and discs, y up.
TEST_F(UiDrawingTest, SilhouetteIsOpaqueOverItsPieces) {
    CollectingContext ctx;
    // On 20×20 pixels the box covers x 0 to 10 and y 0 to 5, and the disc has its centre at (15,
    // 15) and a radius of 4. Pixel (4, 15) shares the box's columns but lies above it; (15, 2)
    // shares the disc's columns but lies well below it.
    Image image = SpriteGenerator::Rasterise(
        nlohmann::json::parse(R"({"shape": "silhouette", "width": 20, "height": 20, "fill": "#FF0000",
            "boxes": [[0, 0, 0.5, 0.25]], "discs": [[0.75, 0.75, 0.2]]})"),
        ctx);
    ASSERT_TRUE(ctx.problems.empty());
    EXPECT_FLOAT_EQ(image.At(4, 2).a, 1.0f) << "in the box";
    EXPECT_FLOAT_EQ(image.At(4, 2).r, 1.0f);
    EXPECT_FLOAT_EQ(image.At(15, 15).a, 1.0f) << "in the disc";
    EXPECT_FLOAT_EQ(image.At(4, 15).a, 0.0f) << "above the box";
    EXPECT_FLOAT_EQ(image.At(15, 2).a, 0.0f) << "below the disc";
}

TEST_F(UiDrawingTest, BadSpriteDescriptionsReportTheField) {
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"shape": "circle", "width": -4})", "width: must be between 1 and 4096"},
        {R"({"shape": "roundedRect", "radius": "big"})", "radius: expected a number"},
        {R"({"shape": "star"})", "shape: unknown shape \"star\""},
        {R"({"shape": "icon", "icon": "rocket"})", "icon: unknown icon \"rocket\""},
        {R"({"shape": "silhouette", "boxes": {"a": 1}})", "boxes: expected a list"},
        {R"({"shape": "silhouette", "boxes": [[0, 0, 1, 1], [0, 0, 1]]})",
         "boxes: each entry must be 4 numbers"},
        {R"({"shape": "silhouette", "discs": [[0.5, 0.5, 2]]})",
         "discs: each entry must be 3 numbers from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CollectingContext ctx;
        Image image = SpriteGenerator::Rasterise(nlohmann::json::parse(c.json), ctx);
        // Faults in these fields stop the drawing, with one problem reported even where a valid
        // entry comes before the bad one, as in the second "boxes" case. A bad fill colour, in the
        // next test, still gives a sprite.
        EXPECT_TRUE(image.Empty());
        ASSERT_EQ(ctx.problems.size(), 1u);
        EXPECT_NE(ctx.problems[0].find(c.problem), std::string::npos) << ctx.problems[0];
    }
}

// A sprite drawn with a fallback for a faulty field is not kept for later starts, which would
// then load it without a word about the fault.
TEST_F(UiDrawingTest, FaultySpriteIsReportedOnEveryLoad) {
    const std::string text = R"({"shape": "circle", "width": 8, "height": 8, "fill": "not a colour"})";
    const nlohmann::json description = nlohmann::json::parse(text);
    // The file's path comes from the description's dump, so the same dump is used here and at the
    // end. Removing a file that does not exist is no error; one left from an earlier run could
    // hide the first report.
    std::filesystem::remove(GeneratedCache::PathOf("sprite", description.dump()));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        CollectingContext ctx;
        std::unique_ptr<Object> sprite = SpriteGenerator::Load(description, "Faulty/circle", ctx);
        EXPECT_NE(sprite, nullptr) << "drawn with the fallback colour";
        ASSERT_EQ(ctx.problems.size(), 1u);
        EXPECT_EQ(ctx.problems[0].rfind("fill: ", 0), 0u) << ctx.problems[0];
    }
    EXPECT_FALSE(std::filesystem::exists(GeneratedCache::PathOf("sprite", description.dump())));
}

}  // namespace
}  // namespace dw::test
