#pragma once

#include <string>

#include "engine/render/Image.h"

namespace dw {

/// Generated pictures (sprites, textures) kept in the GeneratedCache: the pixels with their size.
class ImageCache {
public:
    /// The image `description` made earlier as `kind`; false (and `image` empty) when there is none
    /// or the kept bytes are not a whole image.
    static bool Read(const std::string& kind, const std::string& description, Image& image);
    /// Keeps `image` made from `description` as `kind`.
    static void Write(const std::string& kind, const std::string& description, const Image& image);
};

}  // namespace dw
