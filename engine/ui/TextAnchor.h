#pragma once

#include "engine/core/EnumTraits.h"

namespace dw {

/// Where content sits in a rectangle: a text's alignment, a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Horizontal share of the free space left of the content: 0, 0.5 or 1.
inline float AnchorFractionX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// Vertical share of the free space above the content: 0 (upper), 0.5 or 1 (lower).
inline float AnchorFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace dw

DW_ENUM_NAMES(dw::TextAnchor, {dw::TextAnchor::UpperLeft, "UpperLeft"}, {dw::TextAnchor::UpperCenter, "UpperCenter"},
              {dw::TextAnchor::UpperRight, "UpperRight"}, {dw::TextAnchor::MiddleLeft, "MiddleLeft"},
              {dw::TextAnchor::MiddleCenter, "MiddleCenter"}, {dw::TextAnchor::MiddleRight, "MiddleRight"},
              {dw::TextAnchor::LowerLeft, "LowerLeft"}, {dw::TextAnchor::LowerCenter, "LowerCenter"},
              {dw::TextAnchor::LowerRight, "LowerRight"});
