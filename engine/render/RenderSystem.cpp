/*
 * Draws a frame with OpenGL ES into an off-screen buffer, then copies it to the window or reads it
 * back as an image. Render is the regular path and ReadPixels the on-demand one; both go through
 * DrawFrame, which creates GL objects on first use, fits the buffers to the screen, draws the
 * cameras in turn and puts the UI on top. For a camera the order is shadow map, background, opaque
 * meshes, transparent meshes, lines and effects. The steps share GL state such as the depth mask,
 * blending and culling, so their order matters.
 */
#include "engine/render/RenderSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/Window.h"

namespace dw {

namespace {

// Used for the texture, the viewport and the texel size given to the shader, which have to agree.
constexpr int kShadowMapSize = 2048;
// Ambient light for both sky and ground when the scene has no main light.
const Color kDefaultAmbient{0.4f, 0.4f, 0.45f, 1.0f};

glm::vec3 Rgb(const Color& c, float scale = 1.0f) {
    return glm::vec3(c.r, c.g, c.b) * scale;
}

// The six planes of a view-projection matrix, each as (normal, distance) with the inside positive.
struct Frustum {
    glm::vec4 planes[6];
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each half of
    // that is a sum or difference of matrix rows: w + x >= 0 is row 3 plus row 0. GLM stores
    // columns, so the rows are gathered first. The planes are not normalised, as Overlaps looks
    // only at signs.
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = rows[3] + rows[i];
            planes[i * 2 + 1] = rows[3] - rows[i];
        }
    }
    // Reach is how far the box extends towards the plane's inner side. For the plane x >= -1, a
    // box centred at x = -1.5 with half width 0.6 gives -1.5 + 1 + 0.6 = 0.1 and stays; with 0.4
    // it gives -0.1 and is rejected. A box near a corner may pass although it is outside, which
    // costs a draw but loses nothing visible.
    bool Overlaps(const Bounds& b) const {
        for (const auto& p : planes) {
            float reach = glm::dot(glm::abs(glm::vec3(p)), b.extents);
            if (glm::dot(glm::vec3(p), b.center) + p.w + reach < 0)
                return false;
        }
        return true;
    }
};

}  // namespace

// GL objects of the renderer; all belong to one context.
struct RenderSystem::Gpu {
    ShaderProgram lit, unlit, depth, sky, ui;
    GLuint frameBuffer = 0, colorBuffer = 0, depthBuffer = 0;
    // With multisampling the frame is drawn into the buffers above; it is resolved into this one
    // (made when first needed) for reading it back, or for a window whose format differs.
    GLuint resolveBuffer = 0, resolveColor = 0;
    bool resolved = false;  // the resolve buffer holds the last frame drawn
    // Size and sample count of the current storage, compared by EnsureTargets. A count of 0 means
    // no multisampling, and then the frame needs no resolve.
    int width = 0, height = 0, samples = 0;
    // Whether a multisampled frame resolves straight into the window, which needs the window's
    // colour format to be the frame's (RGBA8): asked of the driver at the first frame shown, and
    // known for sure once the first resolve into the window has raised no error.
    enum class WindowResolve { Unknown, Untried, Works, Fails } windowResolve = WindowResolve::Unknown;
    GLuint shadowBuffer = 0, shadowMap = 0;
    // Bound for the sky triangle, which is drawn without any vertex arrays.
    GLuint emptyVao = 0;
    GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;

    // GL names die with their context, and calling GL without one is not allowed, so nothing is
    // deleted once it is gone. Names still at 0 are ignored by the delete calls, so a partly built
    // object can be destroyed too.
    ~Gpu() {
        if (!GlContext::Alive())
            return;
        glDeleteFramebuffers(1, &frameBuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &resolveBuffer);
        glDeleteRenderbuffers(1, &resolveColor);
        glDeleteFramebuffers(1, &shadowBuffer);
        glDeleteTextures(1, &shadowMap);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVertices);
        glDeleteBuffers(1, &uiIndices);
    }
};

RenderSystem::RenderSystem(Engine& engine) : window_(engine.GetModule<Window>()) {
    // The UI list is shared through a static accessor and not owned here, so it is emptied both
    // now and on destruction to keep one renderer's commands from reaching the next.
    UiDrawList::Frame().Clear();
}

RenderSystem::~RenderSystem() {
    gpu_.reset();
    lineMesh_.reset();
    effectsMesh_.reset();
    particleMesh_.reset();
    particleSprite_.reset();
    UiDrawList::Frame().Clear();
}

bool RenderSystem::gpuAvailable() {
    return EnsureGpu();
}

// Creates everything that needs a context, once. A shader failure is remembered, so it is logged a
// single time; a missing window or context is not, so a later call tries again.
bool RenderSystem::EnsureGpu() {
    if (gpu_)
        return true;
    if (gpuFailed_ || !window_ || !window_->EnsureContext())
        return false;
    // Filled as a local and moved to the member only after the GL set-up, so a non-null gpu_ means
    // its objects exist. On a shader failure the local's destructor frees what was made.
    auto gpu = std::make_unique<Gpu>();
    std::string problem;
    // The chain stops at the first program that does not build, so the message belongs to that
    // one.
    bool built = gpu->lit.Build(ShaderSources::kMeshVertex, ShaderSources::kLitFragment, problem) &&
                 gpu->unlit.Build(ShaderSources::kMeshVertex, ShaderSources::kUnlitFragment, problem) &&
                 gpu->depth.Build(ShaderSources::kMeshVertex, ShaderSources::kDepthFragment, problem) &&
                 gpu->sky.Build(ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, problem) &&
                 gpu->ui.Build(ShaderSources::kUiVertex, ShaderSources::kUiFragment, problem);
    if (!built) {
        Debug::LogError("The renderer's shaders do not build: " + problem);
        gpuFailed_ = true;
        return false;
    }
    glGenVertexArrays(1, &gpu->emptyVao);
    glGenVertexArrays(1, &gpu->uiVao);
    glGenBuffers(1, &gpu->uiVertices);
    glGenBuffers(1, &gpu->uiIndices);
    // The vertex array records the attribute layout and the index buffer binding. DrawUi therefore
    // binds just this array and the vertex buffer before it uploads. The attribute calls take the
    // vertex buffer bound at that moment, so it has to be bound first.
    glBindVertexArray(gpu->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->uiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->uiIndices);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    glGenTextures(1, &gpu->shadowMap);
    glBindTexture(GL_TEXTURE_2D, gpu->shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth itself. OpenGL ES
    // requires this mode for linear filtering of a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gpu->shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->shadowMap, 0);
    // The shadow buffer has no colour attachment, so drawing to and reading from colour are both
    // turned off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu_ = std::move(gpu);
    lineMesh_ = std::make_unique<Mesh>();
    lineMesh_->SetName("Lines");
    // Lines, marks and particles are rebuilt for each camera, so their meshes are marked as
    // changing often.
    lineMesh_->MarkDynamic();
    effectsMesh_ = std::make_unique<Mesh>();
    effectsMesh_->SetName("Effects");
    effectsMesh_->MarkDynamic();
    particleMesh_ = std::make_unique<Mesh>();
    particleMesh_->SetName("Particles");
    particleMesh_->MarkDynamic();
    particleSprite_ = TextureGenerator::SoftDisc(64);
    GlContext::CheckErrors("renderer set-up");
    return true;
}

// Makes the off-screen buffers match the size and sample count, and returns early if they already
// do. It leaves the frame buffer binding changed, so DrawFrame binds its target afterwards.
void RenderSystem::EnsureTargets(int width, int height) {
    Gpu& g = *gpu_;
    int samples = 0;
    if (wantedSamples_ > 1) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // The wish is limited to what the driver offers: 8 wanted with a maximum of 4 gives 4. A
        // wish of 1 or less leaves 0, which means no multisampling.
        samples = most > 1 ? std::min(wantedSamples_, static_cast<int>(most)) : 0;
    }
    if (g.frameBuffer && g.width == width && g.height == height && g.samples == samples)
        return;
    if (!g.frameBuffer) {
        glGenFramebuffers(1, &g.frameBuffer);
        glGenRenderbuffers(1, &g.colorBuffer);
        glGenRenderbuffers(1, &g.depthBuffer);
    }
    // The names are kept and only their storage is replaced, so a resize does not create new
    // objects.
    glBindRenderbuffer(GL_RENDERBUFFER, g.colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (g.resolveBuffer) {  // remade at the new size when next needed
        glDeleteFramebuffers(1, &g.resolveBuffer);
        glDeleteRenderbuffers(1, &g.resolveColor);
        g.resolveBuffer = g.resolveColor = 0;
    }
    if (!complete)
        Debug::LogError("The frame buffer of " + std::to_string(width) + "x" + std::to_string(height) +
                        " is incomplete");
    // Recorded even when the buffer is incomplete, so the error is logged once per size and not at
    // every frame.
    g.width = width;
    g.height = height;
    g.samples = samples;
}

// Returns a buffer that can be read with glReadPixels, which does not work on a multisampled one.
// Without multisampling that is the frame buffer itself. Otherwise the frame is resolved into a
// second buffer, at most once per drawn frame thanks to the resolved flag. It may change the read
// and draw bindings.
unsigned RenderSystem::FinishedFrameBuffer() {
    Gpu& g = *gpu_;
    if (g.samples == 0)
        return g.frameBuffer;
    if (!g.resolveBuffer) {
        glGenFramebuffers(1, &g.resolveBuffer);
        glGenRenderbuffers(1, &g.resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, g.resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, g.width, g.height);
        glBindFramebuffer(GL_FRAMEBUFFER, g.resolveBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.resolveColor);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Debug::LogError("The resolve buffer of " + std::to_string(g.width) + "x" +
                            std::to_string(g.height) + " is incomplete");
        g.resolved = false;
    }
    if (!g.resolved) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frameBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveBuffer);
        // Blitting from a multisampled buffer to a plain one merges the samples. Both rectangles
        // must be equal for that, which is why the resolve buffer has the frame's size.
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g.resolved = true;
    }
    return g.resolveBuffer;
}

// Copies the finished frame to the window by the shortest way that works. The first multisampled
// frame checks the window's colour format and tries a direct resolve; the outcome is kept in
// windowResolve, so later frames go straight to the right branch.
void RenderSystem::PresentToWindow() {
    using WindowResolve = Gpu::WindowResolve;
    Gpu& g = *gpu_;
    if (g.samples > 0 && g.windowResolve == WindowResolve::Unknown) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        bool rgba8 = true;
        for (GLenum channel : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                               GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
            // Starts at 0 because a failed query leaves the variable untouched.
            GLint bits = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channel, &bits);
            rgba8 = rgba8 && bits == 8;
        }
        while (glGetError() != GL_NO_ERROR) {
        }  // a driver that cannot tell leaves the sizes 0, and the frame goes the long way
        g.windowResolve = rgba8 ? WindowResolve::Untried : WindowResolve::Fails;
    }
    auto copy = [&g](unsigned from) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    // A frame without multisampling is an ordinary copy and does not depend on the outcome of the
    // trial.
    if (g.samples == 0 || g.windowResolve == WindowResolve::Works) {
        copy(g.frameBuffer);
    } else if (g.windowResolve == WindowResolve::Untried) {
        copy(g.frameBuffer);
        // The probe above ran in this same call and emptied the error queue, so an error found
        // here comes from this blit.
        g.windowResolve = glGetError() == GL_NO_ERROR ? WindowResolve::Works : WindowResolve::Fails;
        if (g.windowResolve == WindowResolve::Fails)
            copy(FinishedFrameBuffer());  // the driver refused after all: go through the resolve buffer
    } else {
        copy(FinishedFrameBuffer());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::Render() {
    // A headless window skips drawing unless frames are forced or a screenshot is waiting. With no
    // window at all this is still true, so that DrawFrame fails and a waiting screenshot gets its
    // error message.
    bool wanted = !window_ || !window_->headless() || drawEveryFrame_ || !pendingScreenshot_.empty();
    UiDrawList& frame = UiDrawList::Frame();
    if (wanted)
        frame.Fill();
    if (wanted && DrawFrame(frame)) {
        if (!pendingScreenshot_.empty()) {
            std::string problem;
            // Takes the path and clears the request in one step, so a save that fails is not
            // repeated at the next frame.
            std::string path = std::exchange(pendingScreenshot_, std::string());
            Image image = ReadTarget();
            if (image.SavePng(path, problem))
                Debug::Log("Screenshot saved to " + path);
            else
                Debug::LogError("Screenshot failed: " + problem);
        }
        // DrawFrame succeeds only if the GL set-up was done, and that needs a window, so the
        // pointer is not null here.
        if (!window_->headless()) {
            PresentToWindow();
        }
    } else if (!pendingScreenshot_.empty()) {
        Debug::LogError("Screenshot failed: there is no OpenGL context to draw with");
        pendingScreenshot_.clear();
    }
    // The UI of this frame stays available for drawing on demand until the next frame's arrives.
    std::swap(lastUi_, frame);
    // After the swap this is the list of the frame before, emptied to collect the next frame's
    // commands.
    frame.Clear();
}

// Draws the complete scene and the given UI into the off-screen buffer, and returns false if there
// is no usable context. It does not show or read the result; the callers do that.
bool RenderSystem::DrawFrame(const UiDrawList& ui) {
    if (!EnsureGpu())
        return false;
    // Counts from zero for each frame, with the shadow map draws included.
    drawCalls_ = 0;
    // Raised to 1 because a zero-sized buffer would be incomplete.
    EnsureTargets(std::max(1, Screen::width()), std::max(1, Screen::height()));
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->frameBuffer);
    glViewport(0, 0, gpu_->width, gpu_->height);
    // Clearing obeys the depth mask, the colour mask and the scissor, so all three are reset
    // before anything is cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    std::vector<Camera*> cameras = Camera::allCameras();
    // With no camera nothing else would clear the buffer, and the previous frame would show
    // through under the UI.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras)
        DrawCamera(*camera);
    DrawUi(ui);
    glBindVertexArray(0);
    // The resolve buffer now holds an older frame, so the next read has to resolve again.
    gpu_->resolved = false;
    GlContext::CheckErrors("drawing a frame");
    return true;
}

// Renders the scene's depth as seen by the light into the shadow map and returns the matrix used.
// The area covered follows the camera, so the map is redrawn for each one. A shadow distance of 40
// gives radius 20: a square 40 wide, centred 16 units ahead of the camera, with about 0.02 units
// per texel. It ends by restoring the frame buffer and viewport that the camera's drawing needs.
void RenderSystem::DrawShadowMap(Camera& camera, Light& light, glm::mat4& lightViewProjection) {
    float radius = std::max(1.0f, light.shadowDistance() * 0.5f);
    glm::vec3 center = camera.transform()->position() + camera.transform()->forward() * radius * 0.8f;
    glm::vec3 dir = light.transform()->forward();
    // A light shining almost straight up or down is parallel to the y axis, and the view matrix
    // cannot be built from two parallel vectors.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye sits two radii back and the far plane is four radii away, so the covered area lies
    // in the middle of the depth range.
    glm::mat4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
    lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->shadowBuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of a triangle are drawn, so open shapes such as a single quad cast shadows from
    // either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light; otherwise rounding would make lit
    // surfaces shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    ShaderProgram& p = gpu_->depth;
    p.Use();
    p.Set("uViewProjection", lightViewProjection);
    Frustum frustum(lightViewProjection);
    for (MeshRenderer* r : MeshRenderer::Active()) {
        auto* filter = r->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        // The camera's layer mask applies here too: what this camera does not show casts no shadow
        // in its picture. The material's alpha is not looked at.
        if (!mesh || !r->castShadows() || !camera.cullingMask().Contains(r->gameObject()->layer()))
            continue;
        if (!frustum.Overlaps(r->bounds()) || !mesh->BindForDrawing())
            continue;
        p.Set("uModel", r->transform()->localToWorldMatrix());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles().size()), GL_UNSIGNED_INT,
                       nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->frameBuffer);
    glViewport(0, 0, gpu_->width, gpu_->height);
}

// Draws one camera's view over whatever is already in the frame buffer, so the clear mode decides
// what remains of the cameras drawn before it.
void RenderSystem::DrawCamera(Camera& camera) {
    // Read from right to left: world to camera space, then to clip space.
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Light* light = Light::main();
    glm::mat4 lightViewProjection(1.0f);
    bool shadows = light && light->shadows() && light->shadowStrength() > 0;
    if (shadows)
        DrawShadowMap(camera, *light, lightViewProjection);

    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Sky: {
            // Colour is not cleared, as the sky replaces it. With the depth test off nothing is
            // written to depth either, so any mesh can be drawn in front.
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            ShaderProgram& p = gpu_->sky;
            p.Use();
            p.Set("uInverseViewProjection", glm::inverse(viewProjection));
            p.Set("uTop", camera.skyTopColor().ToVec4());
            p.Set("uHorizon", camera.skyHorizonColor().ToVec4());
            p.Set("uGround", camera.skyGroundColor().ToVec4());
            glBindVertexArray(gpu_->emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++drawCalls_;
            break;
        }
        // Keeps the earlier picture but forgets its depth, so this camera's objects appear on top
        // of it.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // The sky, the shadow map and the batches each change some of this state, so it is set in full
    // for every camera.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    DrawMeshes(camera, viewProjection, lightViewProjection, shadows ? light : nullptr, false);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: drawing alpha 0.5 over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1. With the colour's factors it would be 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on surfaces are still hidden by opaque ones in front, but do not write depth, so
    // one see-through surface does not block another.
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, viewProjection, lightViewProjection, shadows ? light : nullptr, true);
    DrawLines(camera, viewProjection);
    DrawEffects(camera, viewProjection);
    // Turned on again because the next camera's shadow map clears its depth before DrawCamera sets
    // the mask, and a clear does nothing while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Called twice per camera, once for opaque and once for transparent materials; each call skips the
// other kind. Uniforms shared by a pass are set when the program changes, and those of an object
// at each draw.
void RenderSystem::DrawMeshes(Camera& camera, const glm::mat4& viewProjection,
                              const glm::mat4& lightViewProjection, Light* shadowLight,
                              bool transparentPass) {
    Frustum frustum(viewProjection);
    Light* light = Light::main();
    ShaderProgram* current = nullptr;
    for (MeshRenderer* r : MeshRenderer::Active()) {
        auto* filter = r->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh || !camera.cullingMask().Contains(r->gameObject()->layer()))
            continue;
        Material* material = r->sharedMaterial() ? r->sharedMaterial() : Material::Default();
        // Alpha below 0.999 counts as transparent. The small margin keeps a colour that should be
        // 1 but was rounded in the opaque pass.
        if ((material->color().a < 0.999f) != transparentPass)
            continue;
        if (!frustum.Overlaps(r->bounds()) || !mesh->BindForDrawing())
            continue;
        bool lit = material->shader() == MaterialShader::Lit;
        ShaderProgram& p = lit ? gpu_->lit : gpu_->unlit;
        // The pointer starts as null in every pass, so the first draw sets the camera's values
        // even if the program was already in use for another camera.
        if (current != &p) {
            current = &p;
            p.Use();
            p.Set("uViewProjection", viewProjection);
            p.Set("uMainTex", 0);
            if (lit) {
                p.Set("uShadowMap", 1);
                p.Set("uLightViewProjection", lightViewProjection);
                p.Set("uShadowTexel", glm::vec2(1.0f / kShadowMapSize));
                p.Set("uAmbient", Rgb(light ? light->ambientColor() : kDefaultAmbient));
                p.Set("uGroundAmbient", Rgb(light ? light->groundAmbientColor() : kDefaultAmbient));
                p.Set("uCameraPosition", camera.transform()->position());
                p.Set("uFogColor", Rgb(camera.fogColor()));
                p.Set("uFogRange", glm::vec2(camera.fogStart(), camera.fogEnd()));
                // Without a light the colour is black, so the direction given here is just a valid
                // filler and the ambient terms remain.
                p.Set("uLightDirection", light ? light->transform()->forward() : glm::vec3(0, -1, 0));
                p.Set("uLightColor", light ? Rgb(light->color(), light->intensity()) : glm::vec3(0.0f));
                // Unit 1 holds the shadow map, which leaves unit 0 for each material's own
                // texture.
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, gpu_->shadowMap);
            }
        }
        glm::mat4 model = r->transform()->localToWorldMatrix();
        p.Set("uModel", model);
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
        // scale of (2, 1, 1) multiplies a normal's x by 0.5, not by 2.
        p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
        p.Set("uColor", material->color().ToVec4());
        p.Set("uUvTransform", glm::vec4(material->mainTextureScale(), material->mainTextureOffset()));
        p.Set("uObjectScale", material->textureMapping() == TextureMapping::ObjectMetres
                                  ? glm::abs(r->transform()->lossyScale())
                                  : glm::vec3(0.0f));
        if (lit) {
            // If no map was drawn for this camera, shadowLight is null and the strength is 0, as
            // the matrix is then a mere identity and the map's content does not belong to this
            // view.
            p.Set("uShadowStrength",
                  shadowLight && r->receiveShadows() ? shadowLight->shadowStrength() : 0.0f);
            p.Set("uSmoothness", material->smoothness());
            p.Set("uSpecular", material->specular());
        }
        Texture* texture = material->mainTexture() ? material->mainTexture() : Texture::White();
        texture->Bind(0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles().size()), GL_UNSIGNED_INT,
                       nullptr);
        ++drawCalls_;
    }
}

// Turns every visible line into camera-facing quads, one per segment, gathered into a single
// world-space batch. Segments do not share vertices, so each has its own sideways axis.
void RenderSystem::DrawLines(Camera& camera, const glm::mat4& viewProjection) {
    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    glm::vec3 eye = camera.transform()->position();
    for (LineRenderer* line : LineRenderer::Active()) {
        if (!camera.cullingMask().Contains(line->gameObject()->layer()) || line->positionCount() < 2)
            continue;
        std::vector<glm::vec3> points = line->WorldPositions();
        Color tint = line->sharedMaterial() ? line->sharedMaterial()->color() : Color::White();
        // The number of segments, used to spread width and colour along the line. With 5 points it
        // is 4, and the second segment runs from t = 0.25 to 0.5. The check above for two points
        // keeps it from being zero.
        auto last = static_cast<float>(points.size() - 1);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            glm::vec3 a = points[i], b = points[i + 1];
            glm::vec3 along = b - a;
            // A band facing the camera: its sideways axis is across both the segment and the view.
            glm::vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
            float len = glm::length(side);
            // The product vanishes when both ends coincide or the segment points straight at the
            // eye. There is no sideways direction then, and dividing would give invalid vertices.
            if (len < 1e-9f)
                continue;
            side /= len;
            float t0 = i / last, t1 = (i + 1) / last;
            // Halved because the band extends this far to either side of the line.
            float w0 = glm::mix(line->startWidth(), line->endWidth(), t0) * 0.5f;
            float w1 = glm::mix(line->startWidth(), line->endWidth(), t1) * 0.5f;
            Color c0 = Color::Lerp(line->startColor(), line->endColor(), t0);
            Color c1 = Color::Lerp(line->startColor(), line->endColor(), t1);
            c0 = {c0.r * tint.r, c0.g * tint.g, c0.b * tint.b, c0.a * tint.a};
            c1 = {c1.r * tint.r, c1.g * tint.g, c1.b * tint.b, c1.a * tint.a};
            auto base = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {a - side * w0, a + side * w0, b + side * w1, b - side * w1});
            colors.insert(colors.end(), {c0, c0, c1, c1});
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (triangles.empty())
        return;
    DrawBatch(*lineMesh_, viewProjection, vertices, colors, triangles);
}

// Uploads world-space geometry into a reusable mesh and draws it with the unlit program in one
// call. Blending and the depth mask are taken as they are, so DrawCamera has to set them first.
void RenderSystem::DrawBatch(Mesh& mesh, const glm::mat4& viewProjection,
                             const std::vector<glm::vec3>& vertices, const std::vector<Color>& colors,
                             const std::vector<uint32_t>& triangles, const std::vector<glm::vec2>& uvs,
                             Texture* texture) {
    mesh.SetVertices(vertices);
    mesh.SetColors(colors);
    // Each array is replaced, even by an empty one, so that nothing remains from an earlier batch
    // with a different vertex count.
    mesh.SetNormals(std::vector<glm::vec3>());
    mesh.SetUVs(uvs);
    mesh.SetTriangles(triangles);
    if (!mesh.BindForDrawing())
        return;
    // The quads may show either side to the camera. Culling stays off afterwards; DrawCamera turns
    // it on again before the next meshes.
    glDisable(GL_CULL_FACE);
    ShaderProgram& p = gpu_->unlit;
    p.Use();
    p.Set("uViewProjection", viewProjection);
    // The unlit program is shared with DrawMeshes, so its per-object values are set to neutral
    // ones here, or the last mesh's would still apply.
    p.Set("uModel", glm::mat4(1.0f));
    p.Set("uColor", glm::vec4(1.0f));
    p.Set("uUvTransform", glm::vec4(1, 1, 0, 0));
    p.Set("uObjectScale", glm::vec3(0.0f));
    p.Set("uMainTex", 0);
    (texture && !uvs.empty() ? texture : Texture::White())->Bind(0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Collects skid marks and particles into two batches. They are kept apart because only the
// particles use a texture, and one draw call binds one.
void RenderSystem::DrawEffects(Camera& camera, const glm::mat4& viewProjection) {
    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    // Corners must go round the edge in order, since the two triangles are a-b-c and a-c-d.
    auto quad = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    const Color& color) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        colors.insert(colors.end(), {color, color, color, color});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Marks first: they lie on the ground, under the particles.
    for (SkidMarks* marks : SkidMarks::Active()) {
        if (!camera.cullingMask().Contains(marks->gameObject()->layer()))
            continue;
        for (const SkidMarks::Piece& piece : marks->pieces()) {
            // A copy, so that fading a piece by its strength does not alter the colour of the
            // whole set of marks.
            Color c = marks->color;
            c.a *= piece.strength;
            quad(piece.corners[0], piece.corners[1], piece.corners[2], piece.corners[3], c);
        }
    }
    if (!triangles.empty())
        DrawBatch(*effectsMesh_, viewProjection, vertices, colors, triangles);

    // Particles in a second batch, each a camera-facing quad showing the soft round spot.
    vertices.clear();
    colors.clear();
    triangles.clear();
    std::vector<glm::vec2> uvs;
    // All quads share the camera's own axes, so they lie parallel to the screen and need no
    // rotation of their own.
    const glm::vec3 right = camera.transform()->right(), up = camera.transform()->up();
    for (ParticleSystem* system : ParticleSystem::Active()) {
        if (!camera.cullingMask().Contains(system->gameObject()->layer()))
            continue;
        for (const ParticleSystem::Particle& p : system->particles()) {
            const float h = p.size() * 0.5f;
            const glm::vec3 r = right * h, u = up * h;
            quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color());
            // The coordinates follow the corner order passed to quad: lower left, lower right,
            // upper right, upper left.
            uvs.insert(uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        }
    }
    if (!triangles.empty())
        DrawBatch(*particleMesh_, viewProjection, vertices, colors, triangles, uvs, particleSprite_.get());
}

// Uploads the whole UI once and draws it command by command in sorted order, without a depth test,
// so later commands cover earlier ones.
void RenderSystem::DrawUi(const UiDrawList& ui) {
    if (ui.Empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ShaderProgram& p = gpu_->ui;
    p.Use();
    p.Set("uScreenSize", glm::vec2(gpu_->width, gpu_->height));
    p.Set("uMainTex", 0);
    glBindVertexArray(gpu_->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices().size() * sizeof(UiVertex)),
                 ui.vertices().data(), GL_STREAM_DRAW);
    // The index buffer needs no binding here because it comes with the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices().size() * sizeof(uint32_t)),
                 ui.indices().data(), GL_STREAM_DRAW);
    // Starts at a value neither result of the comparison can have, so the first command sets the
    // uniform; later ones do so only on a change.
    int coverage = -1;  // set when the kind of texture changes
    for (const UiDrawCommand& command : ui.SortedCommands()) {
        if (command.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The rectangle is rounded outward so that no partly covered pixel is cut: x from 10.4
            // to 50.2 becomes 10 to 51, a width of 41. The values go to GL unflipped, so y counts
            // up from the bottom edge.
            auto x0 = static_cast<GLint>(std::floor(command.clip.x)),
                 y0 = static_cast<GLint>(std::floor(command.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(command.clip.z)),
                 y1 = static_cast<GLint>(std::ceil(command.clip.w));
            // A negative size is a GL error, so an inverted rectangle becomes an empty one.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        Texture* texture = command.texture.Get() ? command.texture.Get() : Texture::White();
        texture->Bind(0);
        if (const int wanted = texture->format() == TextureFormat::Coverage8; wanted != coverage)
            p.Set("uCoverage", coverage = wanted);
        // The offset is in bytes: a first index of 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    // Left on, the scissor would also crop the copy to the window and the resolve.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

Image RenderSystem::ReadPixels() {
    // Render does not fill the list in frames it skips, so the kept list may still need filling
    // before it is drawn.
    lastUi_.Fill();
    if (!DrawFrame(lastUi_))
        return {};
    return ReadTarget();
}

// Reads back the last frame drawn, so DrawFrame must have succeeded before. GL delivers the bottom
// row first, and the image holds the rows in that order.
Image RenderSystem::ReadTarget() {
    Image image;
    image.width = gpu_->width;
    image.height = gpu_->height;
    // Widened to size_t before multiplying, so the product is not computed in int. A 1920 by 1080
    // frame takes 8,294,400 bytes.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    // The argument is evaluated before the bind, so bindings changed while resolving do not
    // matter.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlContext::CheckErrors("reading pixels");
    return image;
}

// Draws a fresh frame at once instead of waiting for Render. An empty image means that drawing
// failed, and the problem text is then set here rather than by SavePng.
bool RenderSystem::SaveScreenshot(const std::string& path, std::string& problem) {
    Image image = ReadPixels();
    if (image.Empty()) {
        problem = "there is no OpenGL context to draw with";
        return false;
    }
    return image.SavePng(path, problem);
}

}  // namespace dw
