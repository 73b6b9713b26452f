#include "engine/render/TextureGenerator.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

Image Blank(int width, int height) {
    Image image;
    image.width = std::clamp(width, 1, 4096);
    image.height = std::clamp(height, 1, 4096);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    return image;
}

void Put(Image& image, int x, int y, const Color& c) {
    uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

}  // namespace

std::unique_ptr<Texture> TextureGenerator::Checker(int width, int height, int cells, const Color& a,
                                                   const Color& b) {
    Image image = Blank(width, height);
    int cell = std::max(1, std::min(image.width, image.height) / std::max(1, cells));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, ((x / cell) + (y / cell)) % 2 == 0 ? a : b);
    }
    auto texture = Texture::FromImage(std::move(image));
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

std::unique_ptr<Texture> TextureGenerator::Gradient(int width, int height, const Color& from, const Color& to,
                                                    bool vertical) {
    Image image = Blank(width, height);
    int span = std::max(1, (vertical ? image.height : image.width) - 1);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, Color::Lerp(from, to, static_cast<float>(vertical ? y : x) / span));
    }
    auto texture = Texture::FromImage(std::move(image));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

std::unique_ptr<Texture> TextureGenerator::Noise(int width, int height, float scale, int octaves, int seed,
                                                 const Color& a, const Color& b) {
    Image image = Blank(width, height);
    // stb's noise repeats every `wrap` cells (a power of two up to 256), which makes the picture tile.
    int wrap = 1;
    while (wrap < scale && wrap < 256)
        wrap *= 2;
    octaves = std::clamp(octaves, 1, 8);
    float z = static_cast<float>(seed % 1024) * 0.37f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            float sum = 0, amplitude = 1, total = 0;
            int frequency = 1;
            for (int o = 0; o < octaves; ++o) {
                float fx = static_cast<float>(x) / image.width * wrap * frequency;
                float fy = static_cast<float>(y) / image.height * wrap * frequency;
                int w = std::min(wrap * frequency, 256);
                sum += amplitude * stb_perlin_noise3_seed(fx, fy, z, w, w, 0, seed);
                total += amplitude;
                amplitude *= 0.5f;
                frequency *= 2;
            }
            Put(image, x, y, Color::Lerp(a, b, sum / total * 0.5f + 0.5f));
        }
    }
    return Texture::FromImage(std::move(image));
}

}  // namespace dw
