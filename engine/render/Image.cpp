#include "engine/render/Image.h"

#include <stb_image_write.h>

namespace dw {

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::SavePng(const std::string& path, std::string& problem) const {
    if (Empty()) {
        problem = "there is no picture to save";
        return false;
    }
    // PNG rows run top-down; ours run bottom-up, so hand stb the last row and a negative stride.
    const uint8_t* lastRow = rgba.data() + static_cast<size_t>(height - 1) * width * 4;
    if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -width * 4)) {
        problem = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace dw
