/*
 * Stores a picture as an 8-byte size followed by its pixels, and hands it back only when the byte
 * count fits that size.
 */
#include "engine/render/ImageCache.h"

#include <cstring>
#include <vector>

#include "engine/core/GeneratedCache.h"

namespace dw {

// Width and height (4 bytes each, this machine's order), then the RGBA rows.
bool ImageCache::Read(const std::string& kind, const std::string& description, Image& image) {
    image = {};
    std::vector<uint8_t> kept;
    if (!GeneratedCache::Read(kind, description, kept) || kept.size() < 8)
        return false;
    int width = 0, height = 0;
    std::memcpy(&width, kept.data(), 4);
    std::memcpy(&height, kept.data() + 4, 4);
    // The signs are tested first because a negative size would turn huge as size_t. A 2×3 image
    // must be 8 + 24 = 32 bytes.
    if (width <= 0 || height <= 0 ||
        kept.size() != 8 + static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    image.width = width;
    image.height = height;
    image.rgba.assign(kept.begin() + 8, kept.end());
    return true;
}

void ImageCache::Write(const std::string& kind, const std::string& description, const Image& image) {
    // Read refuses the entry later unless rgba holds width × height × 4 bytes.
    std::vector<uint8_t> kept(8 + image.rgba.size());
    std::memcpy(kept.data(), &image.width, 4);
    std::memcpy(kept.data() + 4, &image.height, 4);
    if (!image.rgba.empty())
        std::memcpy(kept.data() + 8, image.rgba.data(), image.rgba.size());
    GeneratedCache::Write(kind, description, kept);
}

}  // namespace dw
