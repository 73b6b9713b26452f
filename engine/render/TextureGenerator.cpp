/*
 * Computes textures on the CPU, pixel by pixel, from tiling noise, a position hash and simple
 * formulas. Blank allocates a clamped RGBA buffer, Put writes colours into it and
 * Texture::FromImage takes the finished image; Paint wraps that path for patterns given as a
 * function of the pixel. Checker, Gradient and SoftDisc set a filter or wrap mode on the finished
 * texture, because their look depends on it. Nothing is kept between calls, so the same arguments
 * give the same pixels.
 */
#include "engine/render/TextureGenerator.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// Clamping each side to 1..4096 lets later code divide by the width and height without a zero
// check. A request for 0 or -5 gives one pixel, so callers must read the size back from the image,
// not from their own arguments.
Image Blank(int width, int height) {
    Image image;
    image.width = std::clamp(width, 1, 4096);
    image.height = std::clamp(height, 1, 4096);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    return image;
}

// Does no bounds check: x and y must lie inside the image. Channels are clamped, then rounded, so
// 0.5 becomes 127.5 and is stored as 128.
void Put(Image& image, int x, int y, const Color& c) {
    uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

// Tiling fractal noise in -1..1 at pixel (x, y): `cellsX` by `cellsY` noise cells across (powers
// of two), sampled at depth `z` of stb's noise volume.
float TiledNoise(const Image& image, int x, int y, int cellsX, int cellsY, int octaves, int seed, float z) {
    float sum = 0, amplitude = 1, total = 0;
    for (int o = 0, f = 1; o < octaves; ++o, f *= 2) {
        // The full width spans cellsX * f cells, a whole number of wrap periods, so the pixel just
        // past the right edge would match column 0.
        float fx = static_cast<float>(x) / image.width * cellsX * f;
        float fy = static_cast<float>(y) / image.height * cellsY * f;
        // The wrap is capped at stb's limit of 256. A finer octave, say 512 cells, still tiles
        // because 512 is a multiple of 256.
        sum += amplitude * stb_perlin_noise3_seed(fx, fy, z, std::min(cellsX * f, 256),
                                                  std::min(cellsY * f, 256), 0, seed);
        total += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count: three
    // octaves weigh 1 + 0.5 + 0.25 = 1.75. Needs at least one octave, or this is 0 / 0.
    return sum / total;
}

// stb uses only the low 8 bits of the seed, so the depth varies with it too: seeds 1 and 257 look
// alike to stb but sample at depths 0.61 and 38.43.
float TiledNoise(const Image& image, int x, int y, int cellsX, int cellsY, int octaves, int seed) {
    return TiledNoise(image, x, y, cellsX, cellsY, octaves, seed, static_cast<float>(seed % 97) * 0.61f);
}

// A texture of `width` by `height` whose every pixel is `pixel(image, x, y)`.
template <class PixelFunction>
std::unique_ptr<Texture> Paint(int width, int height, PixelFunction pixel) {
    Image image = Blank(width, height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, pixel(image, x, y));
    }
    return Texture::FromImage(std::move(image));
}

// A position hash in 0..1 for scattered specks and scratches.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes the overflow here well defined, and negative inputs convert
    // predictably.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

}  // namespace

std::unique_ptr<Texture> TextureGenerator::Asphalt(int width, int height, int seed, const Color& a,
                                                   const Color& b, const Color& mark) {
    return Paint(width, height, [&](const Image& image, int x, int y) {
        float u = (x + 0.5f) / image.width, v = (y + 0.5f) / image.height;
        float grain = TiledNoise(image, x, y, 16, 16, 4, seed) * 0.5f + 0.5f;
        // The hash is spread over 0..1, so a threshold of 0.97 picks about 3% of the pixels.
        float speck = Hash(x, y, seed) > 0.97f ? 0.25f : 0.0f;
        Color c = Color::Lerp(a, b, std::clamp(grain + speck, 0.0f, 1.0f));
        // The line reaches 0.008 of the width to each side of the middle: 4 pixels of 256. Paint
        // stops at v = 0.45, and the bare rest of the tile makes the gap between dashes when the
        // texture repeats.
        if (std::abs(u - 0.5f) < 0.008f && v < 0.45f)
            c = Color::Lerp(mark, c, grain * 0.3f);  // worn paint lets the road show through
        return c;
    });
}

std::unique_ptr<Texture> TextureGenerator::Planks(int width, int height, int planks, int seed, const Color& a,
                                                  const Color& b) {
    planks = std::clamp(planks, 1, 32);
    const float frame = 0.09f;
    return Paint(width, height, [&](const Image& image, int x, int y) {
        float u = (x + 0.5f) / image.width, v = (y + 0.5f) / image.height;
        bool upright = u < frame || u > 1 - frame;  // the frame's left and right boards stand up
        bool border = upright || v < frame || v > 1 - frame;
        // Swapping the axes for upright boards lets the same grain and ring formulas serve both
        // directions. The corners count as upright.
        float along = upright ? v : u, across = upright ? u : v;
        // Grain runs along each board: noise stretched along it, different for every board.
        int board = border ? planks + (u < frame ? 1 : 2) : static_cast<int>(across * planks);
        // The board number shifts both the sampled row and the seed. With 4 planks, across = 0.6
        // is board 2, so its rows move by 74; frame boards use numbers above the planks' own.
        float grain =
            TiledNoise(image, static_cast<int>(along * image.width),
                       static_cast<int>(across * image.height * 8) + board * 37, 2, 32, 3, seed + board) *
                0.5f +
            0.5f;
        // The sine repeats every 2 units of its bracket, giving 20 rings across the texture; the
        // grain term bends them by up to 3 rings.
        float rings = 0.5f + 0.5f * std::sin((across * 40.0f + grain * 6.0f) * 3.14159f);
        Color c = Color::Lerp(a, b, std::clamp(grain * 0.7f + rings * 0.25f, 0.0f, 1.0f));
        // Position within the plank, 0..1: across = 0.6 with 4 planks gives 0.4. Planks divide the
        // full height, so the frame covers part of the outer ones.
        float inBoard = std::fmod(across * planks, 1.0f);
        if (!border && (inBoard < 0.04f || inBoard > 0.96f))
            return Color::Lerp(b, Color::Black(), 0.45f);  // the gap between two boards
        return border ? Color::Lerp(c, b, 0.35f) : c;
    });
}

std::unique_ptr<Texture> TextureGenerator::PaintedMetal(int width, int height, int seed, const Color& a,
                                                        const Color& b) {
    return Paint(width, height, [&](const Image& image, int x, int y) {
        float mottle = TiledNoise(image, x, y, 4, 4, 3, seed) * 0.5f + 0.5f;
        Color c = Color::Lerp(a, b, mottle * 0.35f);
        // Fine diagonal scratches where a hashed lane of pixels happens to line up.
        int lane = (x + y * 3) / 2;
        // x + 3y is constant along a slanted line, and halving it makes lanes two pixels wide. The
        // first hash keeps about 1.5% of the lanes; the second keeps about 40% of the 24-pixel
        // blocks, which breaks a lane into short scratches.
        if (Hash(lane, 0, seed) > 0.985f && Hash(x / 24, y / 24, seed + 1) > 0.6f)
            c = Color::Lerp(c, b, 0.8f);
        return c;
    });
}

std::unique_ptr<Texture> TextureGenerator::Checker(int width, int height, int cells, const Color& a,
                                                   const Color& b) {
    Image image = Blank(width, height);
    // Rounded down, but at least one pixel. A side of 100 with 8 cells gives 12-pixel squares and
    // a 4-pixel strip left over.
    int cell = std::max(1, std::min(image.width, image.height) / std::max(1, cells));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, ((x / cell) + (y / cell)) % 2 == 0 ? a : b);
    }
    auto texture = Texture::FromImage(std::move(image));
    // Point filtering keeps the borders between squares hard when the texture is magnified.
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

std::unique_ptr<Texture> TextureGenerator::Gradient(int width, int height, const Color& from, const Color& to,
                                                    bool vertical) {
    Image image = Blank(width, height);
    // One less than the side, so the last pixel reaches exactly `to`. The minimum of 1 avoids
    // dividing by zero on a one-pixel side, which then shows `from`.
    int span = std::max(1, (vertical ? image.height : image.width) - 1);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, Color::Lerp(from, to, static_cast<float>(vertical ? y : x) / span));
    }
    auto texture = Texture::FromImage(std::move(image));
    // With repeat wrapping, filtering at one end would blend in the colour of the other end.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

std::unique_ptr<Texture> TextureGenerator::SoftDisc(int size) {
    Image image = Blank(size, size);
    const float half = static_cast<float>(image.width) * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Zero from the rim outwards, corners included. Squaring it below also flattens the
            // slope at the rim, so no edge shows: half way out, alpha is 0.75 * 0.75 = 0.5625.
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            Put(image, x, y, {1.0f, 1.0f, 1.0f, fall * fall});
        }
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
    // Rounds the scale up to a power of two: 5 becomes 8, and anything up to 1 stays at one cell.
    while (wrap < scale && wrap < 256)
        wrap *= 2;
    octaves = std::clamp(octaves, 1, 8);
    float z = static_cast<float>(seed % 1024) * 0.37f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y,
                Color::Lerp(a, b, TiledNoise(image, x, y, wrap, wrap, octaves, seed, z) * 0.5f + 0.5f));
    }
    return Texture::FromImage(std::move(image));
}

}  // namespace dw
