/*
 * Routes size and full-screen requests to the current engine's window when there is one, and
 * otherwise stores a requested size directly in the static state.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace dw {

void Screen::SetSizeInternal(int width, int height) {
    width_ = width;
    height_ = height;
}

void Screen::SetSafeInsetsInternal(int left, int right, int top, int bottom) {
    // The slot order left, right, top, bottom must match the indices the getters in the header
    // read.
    insets_[0] = std::max(0, left);
    insets_[1] = std::max(0, right);
    insets_[2] = std::max(0, top);
    insets_[3] = std::max(0, bottom);
}

void Screen::SetResolution(int width, int height) {
    // A zero or negative side drops the whole request, so 0 x 720 changes nothing.
    if (width <= 0 || height <= 0)
        return;
    Window* window = Engine::Exists() ? Engine::Current().GetModule<Window>() : nullptr;
    if (window)
        window->Resize(width, height);
    else
        SetSizeInternal(width, height);
}

void Screen::SetFullScreen(bool fullScreen) {
    Window* window = Engine::Exists() ? Engine::Current().GetModule<Window>() : nullptr;
    if (window)
        window->SetFullScreen(fullScreen);
}

}  // namespace dw
