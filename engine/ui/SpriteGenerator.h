#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Image.h"

namespace dw {

class Object;
class ReadContext;

/// Rasterises UI sprites described in content ("kind": "uiSprite") on the CPU: a rounded rectangle
/// with a border, a circle, a ring, a gradient, or one of the game's icons (lock, tick, cash, car,
/// arrow, gear, pause, restart, back, wrench), white shapes to be tinted by the image colour.
/// A "slice" border [left, bottom, right, top] in pixels makes the sprite nine-sliceable.
class SpriteGenerator {
public:
    /// The pixels of a description; a bad description reports through `ctx` and gives nothing.
    static Image Rasterise(const nlohmann::json& description, ReadContext& ctx);
    /// The resource loader: a Sprite over a texture of the rasterised pixels.
    static std::unique_ptr<Object> Load(const nlohmann::json& description, const std::string& path,
                                        ReadContext& ctx);
};

}  // namespace dw
