#pragma once

namespace dw {

/// The size of the drawing surface in pixels (the drawable size, so high-DPI screens count real
/// pixels). Kept by the window module; without a window it holds the configured resolution.
class Screen {
public:
    /// Width in pixels.
    static int width() { return width_; }
    /// Height in pixels.
    static int height() { return height_; }
    /// True while the window fills the screen.
    static bool fullScreen() { return fullScreen_; }
    /// Asks for a new resolution: the window (or the offscreen surface) follows at once.
    static void SetResolution(int width, int height);
    /// Switches between window and full screen.
    static void SetFullScreen(bool fullScreen);
    /// The window module: records the size the surface really has.
    static void SetSizeInternal(int width, int height);
    /// The window module: records the full-screen state.
    static void SetFullScreenInternal(bool fullScreen) { fullScreen_ = fullScreen; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
};

}  // namespace dw
