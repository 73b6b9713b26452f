/*
 * Renders the UI gallery scene and judges most of it by its pixels. For each test the fixture
 * loads the scene at half the reference size, runs two frames and takes one snapshot. Share then
 * measures how much of a widget's rectangle in that snapshot shows a given colour, and the tests
 * hold the result against bounds. The last test reads the circular list and its label directly.
 * Without a usable GPU all of them are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/widgets/CircularScrollingList.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

/// A colour written as "#RRGGBB".
Color Hex(const char* hex) {
    auto channel = [&](int i) {
        // Channel i takes the two hex digits at position 1 + 2i, just past the '#'. In "#1B2430"
        // channel 0 reads 1B, which is 27, and gives 27 / 255 = 0.106.
        return static_cast<float>(std::stoi(std::string(hex + 1 + i * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2)};
}

/// The gallery's palette, as the scene sets it.
const Color kBackground = Hex("#1B2430");
// These values must agree with the scene's colours to within the tolerance used in Share.
const Color kPanel = Hex("#2B3645");
const Color kTrack = Hex("#3D4A5C");
const Color kBlue = Hex("#118AB2");
const Color kGreen = Hex("#06D6A0");
const Color kRed = Hex("#EF476F");
const Color kOrange = Hex("#F78C6B");
const Color kPurple = Hex("#9B5DE5");
const Color kYellow = Hex("#FFD166");

Color Times(const Color& c, float k) {
    // Alpha is not carried over from c; the result has Color's default.
    return {c.r * k, c.g * k, c.b * k};
}

/// Loads the UIGallery scene as the game does and draws it on a 960 × 540 screen, half the
/// reference resolution, so every canvas unit is half a pixel.
class UIGalleryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the scene loads, so that it is laid out for this size.
        Screen::SetResolution(960, 540);
        render = engine->GetModule<RenderSystem>();
        // Skipping leaves SetUp at once and the test body does not run, but TearDown does, so the
        // screen size is restored in this case too.
        if (!render || !render->gpuAvailable())
            GTEST_SKIP() << "no GL on this machine";
        engine->scenes().SetBuildList({"UIGallery"});
        ASSERT_TRUE(engine->scenes().LoadScene("UIGallery"));
        RunFrames(2);
        // A copy of the screen at this moment: changes a test makes to the scene later do not show
        // in it.
        pixels = render->ReadPixels();
        // Share uses world coordinates directly as pixel positions, so the picture must have
        // exactly the screen's size.
        ASSERT_EQ(pixels.width, 960);
        ASSERT_EQ(pixels.height, 540);
    }
    void TearDown() override {
        // The resolution is shared state that outlives the test, so it is set back for whatever
        // runs next.
        Screen::SetResolution(1920, 1080);
        EngineFixture::TearDown();
    }

    RectTransform* Rect(const std::string& path) {
        std::string problem;
        GameObject* go = AutomationConsole::FindPath(path, problem);
        EXPECT_NE(go, nullptr) << problem;
        return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    }
    /// Share of the pixels inside the object's rectangle (less a one-pixel rim) that show `color`.
    float Share(const std::string& path, const Color& color) {
        RectTransform* rt = Rect(path);
        if (!rt)
            return -1;
        // Corner 0 has the smaller x and y, corner 2 the larger. With edges at 10 and 20 the loop
        // runs from 11 to 18 and leaves out pixels 10 and 19, where a blended edge could spoil the
        // count.
        auto corners = rt->GetWorldCorners();
        int x0 = static_cast<int>(std::ceil(corners[0].x)) + 1,
            y0 = static_cast<int>(std::ceil(corners[0].y)) + 1;
        int x1 = static_cast<int>(std::floor(corners[2].x)) - 1,
            y1 = static_cast<int>(std::floor(corners[2].y)) - 1;
        int matching = 0, total = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, pixels.height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, pixels.width); ++x) {
                Color p = pixels.At(x, y);
                // The channel that differs most decides. The limit of 0.04 is about 10 steps out
                // of 255, which still tells blue from its pressed tint: their blue channels are
                // 178 and 139.
                float difference =
                    std::max({std::abs(p.r - color.r), std::abs(p.g - color.g), std::abs(p.b - color.b)});
                matching += difference < 0.04f ? 1 : 0;
                ++total;
            }
        }
        EXPECT_GT(total, 20) << path << " lies on the screen";
        // The -1 lies below all lower bounds in the table, so an off-screen widget fails even
        // where the expected share is 0.
        return total ? static_cast<float>(matching) / static_cast<float>(total) : -1;
    }

    RenderSystem* render = nullptr;
    Image pixels;
};

TEST_F(UIGalleryTest, WidgetsShowTheirColoursWhereTheyArePlaced) {
    // Share of a widget's rectangle in a colour, between min and max.
    struct Case {
        const char* path;
        Color color;
        // Bounds follow from the shape: a full circle covers π/4 = 0.785 of its square and three
        // quarters of it 0.589. A bar filled to 60% leaves 40% to its track, so both colours are
        // checked. The disabled button is the even mix of panel and tinted blue; its red channel
        // is (43 + 13) / 2 = 28 out of 255.
        float min, max;
    } cases[] = {
        {"Canvas/Background", kBackground, 0.1f, 0.5f},  // seen only between the panels
        {"Canvas/Images", kPanel, 0.3f, 0.95f},
        {"Canvas/Images/Simple/Picture", kRed, 0.72f, 0.82f},  // a circle fills π/4 of its square
        {"Canvas/Images/Sliced/Picture", kBlue, 0.8f, 1.0f},
        {"Canvas/Images/FillHorizontal/Picture", kGreen, 0.57f, 0.63f},
        {"Canvas/Images/FillHorizontal/Picture", kTrack, 0.37f, 0.43f},
        {"Canvas/Images/FillVertical/Picture", kOrange, 0.37f, 0.43f},
        {"Canvas/Images/FillRadial/Picture", kPurple, 0.55f, 0.62f},  // three quarters of the circle
        {"Canvas/Images/Material/Picture", kYellow, 0.4f, 0.6f},      // a checker of two colours
        {"Canvas/Images/Material/Picture", kBlue, 0.4f, 0.6f},
        {"Canvas/Heading", Color::White(), 0.02f, 0.5f},
        {"Canvas/Texts/Regular", Color::White(), 0.03f, 0.5f},
        {"Canvas/Texts/Bold", Color::White(), 0.03f, 0.5f},
        {"Canvas/Texts/Large", kYellow, 0.05f, 0.5f},
        {"Canvas/Texts/RightAligned", kGreen, 0.03f, 0.5f},
        // The three button states: normal, the pressed tint, the disabled tint at half opacity.
        {"Canvas/Buttons/Row/Normal", kBlue, 0.6f, 1.0f},
        {"Canvas/Buttons/Row/Pressed", Times(kBlue, 0.78f), 0.6f, 1.0f},
        {"Canvas/Buttons/Row/Disabled", Color::Lerp(kPanel, Times(kBlue, 0.78f), 0.5f), 0.6f, 1.0f},
        {"Canvas/Buttons/Row/Normal", Times(kBlue, 0.78f), 0.0f, 0.05f},
        {"Canvas/SliderAndToggle/Slider/FillArea/Fill", kGreen, 0.6f, 1.0f},
        {"Canvas/SliderAndToggle/Slider/HandleSlideArea/Handle", Color::White(), 0.6f, 0.85f},
        {"Canvas/SliderAndToggle/Toggle/Checkmark", kGreen, 0.03f, 0.7f},
        {"Canvas/SliderAndToggle/ToggleOff/Checkmark", kGreen, 0.0f, 0.0f},
        {"Canvas/ScrollView/Scroll/Viewport/Content/Row[0]", kBlue, 0.5f, 1.0f},
        {"Canvas/ScrollView/Scroll/Viewport/Content/Row[1]", kTrack, 0.5f, 1.0f},
        // The fourth row lies below the viewport, over the gap between the panels: clipped away.
        {"Canvas/ScrollView/Scroll/Viewport/Content/Row[3]", kTrack, 0.0f, 0.0f},
        {"Canvas/CircularList/List/Box[0]", kBlue, 0.5f, 1.0f},
        {"Canvas/CircularList/List/Box[0]/Number", Color::White(), 0.01f, 0.5f},
        {"Canvas/Icons/Circle/Picture", kRed, 0.72f, 0.82f},
        {"Canvas/Icons/Ring/Picture", kYellow, 0.2f, 0.6f},
    };
    // The scaler maps the 1920 × 1080 layout onto the screen: the Images panel at (30, 640) is at
    // pixel (15, 320), the heading spans the width.
    auto images = Rect("Canvas/Images")->GetWorldCorners();
    // Checked ahead of the shares, which depend on the same mapping from layout to pixels.
    EXPECT_NEAR(images[0].x, 15, 0.01f);
    EXPECT_NEAR(images[0].y, 320, 0.01f);
    EXPECT_NEAR(Rect("Canvas/Heading")->GetWorldCorners()[2].x, 960, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        float share = Share(c.path, c.color);
        EXPECT_GE(share, c.min);
        EXPECT_LE(share, c.max);
    }
}

TEST_F(UIGalleryTest, EveryIconAndShapeDrawsOnItsPanel) {
    const char* items[] = {"Lock",    "Tick", "Cash",   "Car",    "Arrow", "Gear",     "Pause",
                           "Restart", "Back", "Wrench", "Circle", "Ring",  "Gradient", "Panel"};
    for (const char* item : items) {
        std::string path = std::string("Canvas/Icons/") + item + "/Picture";
        SCOPED_TRACE(path);
        // Measures the background left uncovered, so the test needs no icon colours: a share below
        // 0.9 means that something was drawn.
        float panel = Share(path, kPanel);
        EXPECT_LT(panel, 0.9f) << "the icon covers part of its square";
        std::string name = item;
        // Gradient and Panel may cover their whole square, so no uncovered rest is demanded of
        // them.
        if (name != "Gradient" && name != "Panel") {
            EXPECT_GT(panel, 0.1f) << "the icon is a shape, not a full square";
        }
    }
}

TEST_F(UIGalleryTest, TheCircularListStartsCentredOnTheFirstNumber) {
    std::string problem;
    GameObject* list = AutomationConsole::FindPath("Canvas/CircularList/List", problem);
    ASSERT_NE(list, nullptr) << problem;
    auto* control = list->GetComponent<CircularScrollingList>();
    ASSERT_TRUE(control->isInitialized()) << "the gallery's view supplies the boxes and initialises the list";
    EXPECT_EQ(control->GetListBoxCount(), 7);
    // Content ids count from 0 and the label from 1, so id 0 goes with "Centred: 1" below.
    EXPECT_EQ(control->GetCenteredContentID(), 0);
    GameObject* readout = AutomationConsole::FindPath("Canvas/CircularList/ListCentre", problem);
    ASSERT_NE(readout, nullptr) << problem;
    EXPECT_EQ(readout->GetComponent<Text>()->text(), "Centred: 1");
}

}  // namespace
}  // namespace dw::test
