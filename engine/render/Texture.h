#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace dw {

/// How texture coordinates outside 0..1 are read.
enum class TextureWrapMode { Repeat, Clamp };
/// How texels are filtered.
enum class FilterMode { Point, Bilinear, Trilinear };
/// What a texel holds.
enum class TextureFormat {
    /// Colour and alpha, four bytes.
    Rgba8,
    /// One byte of coverage, drawn by the UI pass as white with that alpha (glyph atlases).
    Coverage8,
};

/// A picture for drawing: RGBA8 pixels (or one byte of coverage a texel) in memory, sent to the GPU
/// when first drawn and after every change.
class Texture : public Object {
public:
    Texture() = default;
    ~Texture() override;

    /// A texture holding `image`.
    static std::unique_ptr<Texture> FromImage(Image image);
    /// A coverage texture of `width` × `height` bytes, rows from the bottom.
    static std::unique_ptr<Texture> FromCoverage(int width, int height, std::vector<uint8_t> coverage);
    /// Reads a PNG or JPEG file; on failure returns the magenta placeholder and sets `problem`.
    static std::unique_ptr<Texture> LoadFile(const std::string& path, std::string& problem);
    /// A small plain magenta texture that stands in for a picture that could not be read.
    static std::unique_ptr<Texture> MakePlaceholder();
    /// The shared 1×1 white texture drawn when a material has none.
    static Texture* White();

    /// Width in pixels.
    int width() const { return image_.width; }
    /// Height in pixels.
    int height() const { return image_.height; }
    /// The pixels (rows from the bottom); a coverage texture's image has its size and no pixels.
    const Image& image() const { return image_; }
    /// What a texel holds.
    TextureFormat format() const {
        return coverage_.empty() ? TextureFormat::Rgba8 : TextureFormat::Coverage8;
    }
    /// Replaces the pixels; they reach the GPU before the next draw.
    void SetPixels(Image image);
    /// True for the stand-in made when a file could not be read.
    bool isPlaceholder() const { return placeholder_; }

    /// Wrap mode (Repeat by default, so texture offsets can slide a picture).
    TextureWrapMode wrapMode() const { return wrap_; }
    /// Sets the wrap mode.
    void SetWrapMode(TextureWrapMode mode) {
        wrap_ = mode;
        samplerDirty_ = true;
    }
    /// Filter mode (Trilinear, with mipmaps, by default).
    FilterMode filterMode() const { return filter_; }
    /// Sets the filter mode.
    void SetFilterMode(FilterMode mode) {
        filter_ = mode;
        samplerDirty_ = pixelsDirty_ = true;  // mipmaps come and go with the filter
    }

    /// The renderer: binds the texture to texture unit `unit`, uploading it first when needed.
    void Bind(int unit);

private:
    Image image_;
    std::vector<uint8_t> coverage_;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    FilterMode filter_ = FilterMode::Trilinear;
    bool placeholder_ = false;
    uint32_t glGeneration_ = 0;
    uint32_t name_ = 0;
    bool pixelsDirty_ = true;
    bool samplerDirty_ = true;
};

}  // namespace dw
