#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

// A windowed engine: what a frame leaves in the window must be the frame, multisampled or not.
class WindowPresentTest : public RenderFixture, public ::testing::WithParamInterface<int> {
protected:
    EngineConfig MakeConfig() override {
        EngineConfig config = RenderFixture::MakeConfig();
        config.headless = false;
        return config;
    }
    // The window's pixels, bottom row first.
    static Image WindowPixels() {
        Image image;
        image.width = Screen::width();
        image.height = Screen::height();
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return image;
    }
};

TEST_P(WindowPresentTest, TheWindowShowsTheFrameThatWasDrawn) {
    // The offscreen driver's window is a buffer whose swap keeps it, so it can be read after the frame.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "offscreen")
        GTEST_SKIP() << "needs SDL's offscreen video driver to read the window back";
    DW_REQUIRE_GPU();
    render->SetMultisampling(GetParam());
    MakeCamera({0, 1, -4}, {0, 0, 0}, Color{0.2f, 0.4f, 0.8f, 1.0f});
    GameObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->SetRotation(glm::quat(glm::vec3(0.3f, 0.7f, 0.0f)));  // edges for the samples
    RunFrames(2);
    Image shown = WindowPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Image drawn = render->ReadPixels();
    ASSERT_EQ(shown.width, drawn.width);
    ASSERT_EQ(shown.height, drawn.height);
    EXPECT_TRUE(shown.rgba == drawn.rgba) << "the window does not hold the frame";
    EXPECT_NE(shown.At(kWidth / 2, kHeight / 2), shown.At(2, 2)) << "the cube is not in the picture";
}

INSTANTIATE_TEST_SUITE_P(Samples, WindowPresentTest, ::testing::Values(4, 0));

}  // namespace
}  // namespace dw::test
