#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace dw {

/// An RGBA8 picture in memory, rows from the bottom up (the GL order): screenshots, texture pixels.
struct Image {
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes.
    std::vector<uint8_t> rgba;

    /// True when the image holds no pixels.
    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), y counted from the bottom, as a colour of 0..1 channels.
    Color At(int x, int y) const;
    /// Writes the image as a PNG (top row first, as viewers expect); false with `problem` on failure.
    bool SavePng(const std::string& path, std::string& problem) const;
};

}  // namespace dw
