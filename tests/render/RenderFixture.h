#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {

/// A headless engine with a small offscreen surface, and helpers to set up views and read pixels.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(kWidth, kHeight);
        render = engine->GetModule<RenderSystem>();
    }

    /// Skips the test when this machine cannot make a GL context at all.
    bool NeedGpu() {
        if (render && render->gpuAvailable())
            return true;
        return false;
    }

    /// A camera at `position` looking at `target`, clearing to a flat colour.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& target, const Color& background) {
        GameObject* go = Make("Camera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* camera = go->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        return camera;
    }

    /// The pixel a world point lands on.
    static Color PixelAt(const Image& image, const Camera& camera, const glm::vec3& world) {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    RenderSystem* render = nullptr;
};

#define DW_REQUIRE_GPU()                                               \
    do {                                                               \
        if (!NeedGpu())                                                \
            GTEST_SKIP() << "no OpenGL ES 3 context on this machine"; \
    } while (0)

}  // namespace dw::test
