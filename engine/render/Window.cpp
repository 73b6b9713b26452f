#include "engine/render/Window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Time.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace dw {

namespace {

[[maybe_unused]] constexpr double kTargetFrameSeconds = 1.0 / 60.0;  // not used in a browser
// A headless engine (tests, automation) pumps SDL's events every this many frames: without a
// window the pump finds only signals (Ctrl-C's quit) and device changes, and its device polls cost
// system calls each time. Events pushed into the queue are still taken every frame.
constexpr int kHeadlessPumpFrames = 16;

// Every driver but the dummy one draws. SDL only picks the offscreen driver when asked to by name;
// it draws with real GL into a surface nobody sees, which is what CI wants of a windowed run
// (measuring drawn frames, screenshots).
bool CanDrawWithDriver(const char* driver) {
    return driver && SDL_strcmp(driver, "dummy") != 0;
}

std::string ScreenshotPath() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path folder = std::filesystem::path(Application::persistentDataPath()) / "Screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / ("dentwork-" + std::string(stamp) + "-" + std::to_string(Time::frameCount()) + ".png"))
        .string();
}

// The GL driver (Mesa and its LLVM) stays loaded once it has been loaded: later engines in the
// same process (tests) reuse it instead of loading it again, and what the driver keeps in its
// own globals stays reachable rather than being unmapped under it when SDL unloads EGL.
void KeepGlDriverLoaded() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name &&
                (SDL_strstr(name, "EGL") || SDL_strstr(name, "GLES") || SDL_strstr(name, "_dri") ||
                 SDL_strstr(name, "gallium") || SDL_strstr(name, "glapi") || SDL_strstr(name, "LLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

bool Window::ProbeDisplay(std::string& message) {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::string reason = ok ? "" : SDL_GetError();
    bool real = ok && CanDrawWithDriver(SDL_GetCurrentVideoDriver());
    if (ok)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (real)
        return true;
    message = "dentwork: no display found" + (reason.empty() ? std::string() : " (" + reason + ")") +
              "; run it headless with: dentwork --headless";
    return false;
}

Window::Window(Engine& engine) : headless_(engine.config().headless) {
    Screen::SetSizeInternal(1280, 720);  // every engine starts at the default size
    Screen::SetFullScreenInternal(false);
    if (headless_)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // SDL_VIDEODRIVER in the environment still wins
    else
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoReady_) {
        Debug::LogWarning(std::string("No video driver (") + SDL_GetError() + "); running without drawing");
        SDL_InitSubSystem(SDL_INIT_EVENTS);  // input still arrives through the event queue
    } else if (!headless_ && !CanDrawWithDriver(SDL_GetCurrentVideoDriver())) {
        std::string message;
        ProbeDisplay(message);
        Debug::LogWarning(message);
    }
    if (!headless_)
        EnsureContext();
}

Window::~Window() {
    if (context_) {
        GlContext::MarkDestroyed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoReady_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Window::EnsureContext() {
    if (context_)
        return true;
    if (contextFailed_ || !videoReady_)
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Frames are drawn into the renderer's own buffers and only their colour is copied to the
    // window, which needs no depth buffer (a screen's worth of memory). Its colour has the frame's
    // format, alpha included, so a multisampled frame resolves straight into it (every pixel drawn
    // is opaque, so the alpha never shows).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_)
        flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Dentwork", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                               Screen::height(), flags);
    if (window_)
        context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::LogWarning(std::string("No OpenGL ES 3.0 context (") + SDL_GetError() +
                          "); running without drawing, meshes keep their data");
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
        contextFailed_ = true;
        return false;
    }
    GlContext::MarkCreated();
    KeepGlDriverLoaded();
    vsync_ = !headless_ && SDL_GL_SetSwapInterval(1) == 0;
    if (headless_)
        SDL_GL_SetSwapInterval(0);
    RefreshSize();
    return true;
}

void Window::RefreshSize() {
    if (!window_)
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0)
        Screen::SetSizeInternal(w, h);
    Screen::SetFullScreenInternal((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (!window_) {
        Screen::SetSizeInternal(width, height);
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
    // The offscreen driver reports the new size at once; a real window may scale it for high DPI.
    if (headless_)
        Screen::SetSizeInternal(width, height);
}

void Window::SetFullScreen(bool fullScreen) {
    if (!window_ || headless_)
        return;
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

void Window::HandleOwnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                RefreshSize();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat)
                break;
            if (event.key.keysym.sym == SDLK_F11) {
                SetFullScreen(!Screen::fullScreen());
            } else if (event.key.keysym.sym == SDLK_F12) {
                if (auto* render = Engine::Current().GetModule<RenderSystem>())
                    render->RequestScreenshot(ScreenshotPath());
            }
            break;
        default:
            break;
    }
}

void Window::BeginFrame() {
    if (!headless_ || ++framesSincePump_ >= kHeadlessPumpFrames) {
        SDL_PumpEvents();
        framesSincePump_ = 0;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        HandleOwnEvent(event);
        PlatformEvents().Invoke(event);
    }
}

void Window::EndFrame() {
    if (headless_ || !window_)
        return;
    SDL_GL_SwapWindow(window_);
#ifndef __EMSCRIPTEN__  // a browser paces the frames itself: one per animation frame
    // Without vsync, hold the frame rate at the target so a desktop does not spin at full speed.
    double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
    if (!vsync_ && lastSwap_ > 0 && now - lastSwap_ < kTargetFrameSeconds)
        SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - (now - lastSwap_)) * 1000.0));
#endif
    lastSwap_ = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace dw
