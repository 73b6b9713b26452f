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
    /// Pixels along the left edge covered by a notch or rounded corner (0 on desktop).
    static int safeInsetLeft() { return insets_[0]; }
    /// Pixels along the right edge that are not safe to draw controls on.
    static int safeInsetRight() { return insets_[1]; }
    /// Pixels along the top edge that are not safe to draw controls on.
    static int safeInsetTop() { return insets_[2]; }
    /// Pixels along the bottom edge (a home bar) that are not safe to draw controls on.
    static int safeInsetBottom() { return insets_[3]; }
    /// The platform: records the unsafe margins in pixels; negative values count as 0.
    static void SetSafeInsetsInternal(int left, int right, int top, int bottom);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
    static inline int insets_[4] = {0, 0, 0, 0};
};

}  // namespace dw
