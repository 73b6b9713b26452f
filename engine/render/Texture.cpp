/*
 * Keeps a picture in memory and copies it to a GL texture on demand. Setters and factories touch
 * only memory; Bind does the GL work, led by two flags, one for the pixels and one for the wrap
 * and filter settings. Because the pixels stay in memory after the upload, Bind can build the
 * texture again when the GL context has been replaced.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/render/GlContext.h"
#include "engine/render/MipLevels.h"

namespace dw {

Texture::~Texture() {
    // The name is deleted only if the current context made it; elsewhere the number might be
    // another texture.
    if (GlContext::Owns(glGeneration_))
        glDeleteTextures(1, &name_);
}

std::unique_ptr<Texture> Texture::FromImage(Image image) {
    auto texture = std::make_unique<Texture>();
    texture->SetPixels(std::move(image));
    return texture;
}

std::unique_ptr<Texture> Texture::FromCoverage(int width, int height, std::vector<uint8_t> coverage) {
    auto texture = std::make_unique<Texture>();
    // Pads with zeros or trims to one byte a texel, 6 for a 3 by 2 texture. Sizes below 1 become
    // 1, so coverage_ is never empty here, and that is what format() goes by.
    coverage.resize(static_cast<size_t>(std::max(width, 1)) * std::max(height, 1));
    texture->image_.width = std::max(width, 1);
    texture->image_.height = std::max(height, 1);
    texture->coverage_ = std::move(coverage);
    return texture;
}

std::unique_ptr<Texture> Texture::MakePlaceholder() {
    Image image;
    image.width = image.height = 4;
    image.rgba.resize(4 * 4 * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
        image.rgba[i + 1] = 0;
        image.rgba[i + 2] = 255;
        image.rgba[i + 3] = 255;
    }
    auto texture = FromImage(std::move(image));
    texture->placeholder_ = true;
    return texture;
}

std::unique_ptr<Texture> Texture::LoadFile(const std::string& path, std::string& problem) {
    int w = 0, h = 0, channels = 0;
    // Pictures are stored top row first; the GPU wants the bottom row first.
    stbi_set_flip_vertically_on_load_thread(1);
    // The last argument asks for four channels whatever the file has, so the buffer is w * h * 4
    // bytes and `channels` goes unused.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        problem = "cannot read the picture " + path + " (" + (reason ? reason : "unknown reason") +
                  "); a magenta placeholder is used";
        return MakePlaceholder();
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return FromImage(std::move(image));
}

Texture* Texture::White() {
    const std::string path = "builtin/WhiteTexture";
    // Resources holds the one shared copy, so the pixels are built only when it is not there yet.
    if (Resources::IsLoaded(path))
        return Resources::Load<Texture>(path);
    Image image;
    image.width = image.height = 1;
    image.rgba = {255, 255, 255, 255};
    return static_cast<Texture*>(Resources::Add(path, FromImage(std::move(image))));
}

void Texture::SetPixels(Image image) {
    image_ = std::move(image);
    // Emptying the coverage turns a coverage texture into an RGBA8 one, as the format follows from
    // it.
    coverage_.clear();
    pixelsDirty_ = true;
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // A new name has neither pixels nor settings, so both flags are raised, whatever was sent to
    // an earlier context.
    if (!GlContext::Owns(glGeneration_)) {
        glGeneration_ = GlContext::Generation();
        glGenTextures(1, &name_);
        pixelsDirty_ = samplerDirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    if (pixelsDirty_) {
        // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 bytes wide
        // would be read as 8 and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format() == TextureFormat::Coverage8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image_.width, image_.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         coverage_.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image_.rgba.empty() ? nullptr : image_.rgba.data());
        if (filter_ == FilterMode::Trilinear)
            UploadMipLevels(image_);
        pixelsDirty_ = false;
    }
    // Wrap and filter belong to the texture object, so they are sent again only after a change or
    // for a new name.
    if (samplerDirty_) {
        GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        bool point = filter_ == FilterMode::Point;
        GLint minFilter =
            point ? GL_NEAREST : (filter_ == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        // Magnifying has no mipmap modes, so trilinear falls back to linear here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        samplerDirty_ = false;
    }
}

}  // namespace dw
