/*
 * Fills the bound texture's smaller levels from CPU pixels, each pass shrinking the previous
 * result. Missing or too short pixel data leaves the work to GL, which builds from the level 0
 * already uploaded.
 */
#include "engine/render/MipLevels.h"

#include <GLES3/gl3.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dw {

void UploadMipLevels(const Image& image) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    const uint8_t* above = image.rgba.data();
    int width = image.width, height = image.height;
    std::vector<uint8_t> level, next;
    // Runs until both sides are 1, the shorter one waiting at 1: 8×2 gives 4×1, 2×1, 1×1.
    for (int index = 1; width > 1 || height > 1; ++index) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        next.resize(static_cast<size_t>(w) * h * 4);
        // Every channel averaged on its own, alpha included, as GL's generation does.
        stbir_resize_uint8_generic(above, width, height, 0, next.data(), w, h, 0, 4, STBIR_ALPHA_CHANNEL_NONE,
                                   0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // The level just made becomes the next source and the older buffer the next target, so no
        // pass overwrites what it reads.
        level.swap(next);
        above = level.data();
        width = w;
        height = h;
    }
}

}  // namespace dw
