#pragma once

#include "engine/render/Image.h"

namespace dw {

/// Uploads the mipmap levels of `image` below its full size to the bound 2D texture, down to 1×1,
/// each the one above halved with a box filter as glGenerateMipmap does. They are made on the CPU:
/// a software GL driver generates mipmaps by drawing each level with a blit shader, which it
/// compiles on first use and which waits for everything drawn before it, and a UI texture's levels
/// cost far less to average here. An image without pixels is left to GL.
void UploadMipLevels(const Image& image);

}  // namespace dw
