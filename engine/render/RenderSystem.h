#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/EngineModule.h"
#include "engine/render/Image.h"
#include "engine/render/UiDrawList.h"

namespace dw {

class Camera;
class Engine;
class Light;
class Mesh;
class Texture;
class ShaderProgram;
class Window;

/// The render module: draws every active camera's view (sky, lit meshes with the directional
/// light's shadow map, lines, skid marks and particles), then the frame's UI draw list, into an offscreen
/// frame buffer that is copied (resolved, when multisampled) into the window. A headless engine draws only
/// when pixels are asked for (ReadPixels, screenshots) unless SetDrawEveryFrame is on; without GL nothing is
/// drawn and nothing fails.
class RenderSystem : public EngineModule {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void Render() override;

    /// True when a GL context is available (it is made on first use when headless).
    bool gpuAvailable();
    /// Draws the current state of the scene and the last frame's UI, and returns the pixels
    /// (bottom row first); empty without GL.
    Image ReadPixels();
    /// Draws as ReadPixels does and writes the picture as a PNG; false with `problem` on failure.
    bool SaveScreenshot(const std::string& path, std::string& problem);
    /// Saves a screenshot of the next frame that is drawn (the F12 key).
    void RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }
    /// Headless engines normally skip drawing; benchmarks turn drawing of every frame on.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    /// Samples per pixel of the frame (4 by default); the context's maximum caps it, and 0 or 1
    /// draws without multisampling. Takes effect at the next drawing.
    void SetMultisampling(int samples) { wantedSamples_ = samples; }
    /// Draw calls issued by the last drawing.
    int drawCalls() const { return drawCalls_; }

private:
    struct Gpu;
    bool DrawFrame(const UiDrawList& ui);
    Image ReadTarget();
    void DrawCamera(Camera& camera);
    void DrawShadowMap(Camera& camera, Light& light, glm::mat4& lightViewProjection);
    void DrawMeshes(Camera& camera, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                    Light* light, bool transparentPass);
    void DrawLines(Camera& camera, const glm::mat4& viewProjection);
    void DrawEffects(Camera& camera, const glm::mat4& viewProjection);
    /// One draw of unlit coloured triangles, textured by `texture` at `uvs` when given (else white).
    void DrawBatch(Mesh& mesh, const glm::mat4& viewProjection, const std::vector<glm::vec3>& vertices,
                   const std::vector<Color>& colors, const std::vector<uint32_t>& triangles,
                   const std::vector<glm::vec2>& uvs = {}, Texture* texture = nullptr);
    void DrawUi(const UiDrawList& ui);
    void EnsureTargets(int width, int height);
    bool EnsureGpu();
    /// The frame buffer holding the last frame single-sampled, resolving a multisampled frame first.
    unsigned FinishedFrameBuffer();
    /// Copies the last frame into the window, resolving a multisampled one on the way.
    void PresentToWindow();

    Window* window_ = nullptr;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Mesh> lineMesh_;
    std::unique_ptr<Mesh> effectsMesh_;
    std::unique_ptr<Mesh> particleMesh_;
    std::unique_ptr<Texture> particleSprite_;  // the soft round spot every particle is drawn with
    UiDrawList lastUi_;
    std::string pendingScreenshot_;
    bool drawEveryFrame_ = false;
    bool gpuFailed_ = false;
    int drawCalls_ = 0;
    int wantedSamples_ = 4;
};

}  // namespace dw
