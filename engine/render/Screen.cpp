#include "engine/render/Screen.h"

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace dw {

void Screen::SetSizeInternal(int width, int height) {
    width_ = width;
    height_ = height;
}

void Screen::SetResolution(int width, int height) {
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
