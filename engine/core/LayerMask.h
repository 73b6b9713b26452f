#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace dw {

/// A set of the 32 layers as bits; layer names are a table set by the game.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    /// True when `layer` (0 to 31) is in the mask.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    /// The mask of every layer.
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    /// The mask of the named layers; unknown names are skipped with a log error.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    /// The layer of `name`, or -1.
    static int NameToLayer(const std::string& name);
    /// The name of `layer`, or "" when unnamed.
    static const std::string& LayerToName(int layer);
    /// Names a layer (8 to 31 are free for the game; 0 to 7 are the built-in ones).
    static void SetLayerName(int layer, const std::string& name);
    bool operator==(const LayerMask&) const = default;
};

}  // namespace dw
