#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/PausePanelView.h"
#include "tests/game/view/PanelsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

class ResultPanelsPictureTest : public test::PanelsFixture {};

// Each panel, fully grown at the reference resolution, draws its title block's colour above the
// middle of the screen and the dark breakdown block at the middle. The pictures are kept as
// dentwork-<panel>.png in the temporary folder.
TEST_F(ResultPanelsPictureTest, EachPanelDrawsItsTitleAndItsBlockWhereTheLayoutPutsThem) {
    OpenPanels();
    auto* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    struct Case {
        const char* name;
        std::function<void(bool)> show;
        dw::Color title;  // the title block's colour, as the template sets it
    };
    const std::vector<Case> cases = {
        {"CompletePanelView",
         [](bool on) { Views()->completePanelView()->SetViewActive(7, 500, on); },
         {0x06 / 255.0f, 0xA7 / 255.0f, 0x7D / 255.0f}},
        {"FailPanelView",
         [](bool on) { Views()->failPanelView()->SetViewActive(4, 0, on); },
         {0xD6 / 255.0f, 0x45 / 255.0f, 0x50 / 255.0f}},
        {"PausePanelView",
         [](bool on) { Views()->pausePanelView()->SetViewActive(on); },
         {0x11 / 255.0f, 0x8A / 255.0f, 0xB2 / 255.0f}},
    };
    auto near = [](const dw::Color& a, const dw::Color& b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(true);
        RunSeconds(2.0);
        std::string problem;
        const std::string picture =
            (std::filesystem::temp_directory_path() / ("dentwork-" + std::string(c.name) + ".png")).string();
        EXPECT_TRUE(render->SaveScreenshot(picture, problem)) << problem;
        const dw::Image pixels = render->ReadPixels();
        ASSERT_FALSE(pixels.Empty());
        // Rows count from the bottom; the title block sits 355 units above the middle, beside its label.
        const int x = pixels.width / 2 - pixels.width * 340 / 1920;
        const int titleY = pixels.height / 2 + pixels.height * 335 / 1080;
        EXPECT_TRUE(near(pixels.At(x, titleY), c.title));
        EXPECT_TRUE(near(pixels.At(x, pixels.height / 2),
                         c.name == std::string("PausePanelView")
                             ? dw::Color{0x1E / 255.0f, 0x27 / 255.0f, 0x33 / 255.0f}
                             : dw::Color{0x22 / 255.0f, 0x2C / 255.0f, 0x3A / 255.0f}));
        c.show(false);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::View
