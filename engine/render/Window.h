#pragma once

#include <string>

#include "engine/core/EngineModule.h"

struct SDL_Window;
union SDL_Event;

namespace dw {

class Engine;

/// The window module: SDL video, the window and the OpenGL ES 3.0 context. Each frame it pumps
/// SDL's events once (a headless engine, with no window to hear from, every few frames; events
/// pushed into the queue arrive every frame), handles the window's own (resize, F11 full screen,
/// F12 screenshot, quit) and raises every event through PlatformEvents() for input and UI.
/// Headless engines use SDL's offscreen driver and make the GL context only when something first
/// needs pixels; when no context can be made the engine runs on without drawing.
class Window : public EngineModule {
public:
    explicit Window(Engine& engine);
    ~Window() override;

    /// Checks whether a display to draw on can be opened (a real one, or the offscreen driver when
    /// SDL_VIDEODRIVER names it); when not, `message` holds one line that says so and how to run
    /// headless. The game's main calls this before it starts a windowed engine.
    static bool ProbeDisplay(std::string& message);

    void BeginFrame() override;
    void EndFrame() override;

    /// Makes the window and GL context when they do not exist yet; false when GL is unavailable.
    bool EnsureContext();
    /// True when a GL context exists.
    bool HasContext() const { return context_ != nullptr; }
    /// True for a headless engine.
    bool headless() const { return headless_; }
    /// Resizes the window or offscreen surface (pixels).
    void Resize(int width, int height);
    /// Switches full screen on or off (windowed engines only).
    void SetFullScreen(bool fullScreen);
    /// The SDL window, or null before it is made.
    SDL_Window* sdlWindow() const { return window_; }

private:
    void HandleOwnEvent(const SDL_Event& event);
    void RefreshSize();

    bool headless_ = true;
    bool videoReady_ = false;
    bool contextFailed_ = false;
    bool vsync_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    double lastSwap_ = 0;
    int framesSincePump_ = 0;  // headless: frames since SDL's event pump last ran
};

}  // namespace dw
