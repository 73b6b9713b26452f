/*
 * Defines nine pivot points as a grid of three rows by three columns and gives each value its text
 * name.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Generic {

/// Named pivot points for ExtensionMethods::SetPivot.
enum class PivotPresets : int32_t {
    // Values run row by row from the top left, as row * 3 + column: MiddleRight is row 1, column
    // 2, so 5.
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace Velmora::Dentwork::Generic

// A new preset needs an entry here and a case in PivotOf, without which SetPivot would ignore it.
DW_ENUM_NAMES(Velmora::Dentwork::Generic::PivotPresets,
              {Velmora::Dentwork::Generic::PivotPresets::TopLeft, "TopLeft"},
              {Velmora::Dentwork::Generic::PivotPresets::TopCenter, "TopCenter"},
              {Velmora::Dentwork::Generic::PivotPresets::TopRight, "TopRight"},
              {Velmora::Dentwork::Generic::PivotPresets::MiddleLeft, "MiddleLeft"},
              {Velmora::Dentwork::Generic::PivotPresets::MiddleCenter, "MiddleCenter"},
              {Velmora::Dentwork::Generic::PivotPresets::MiddleRight, "MiddleRight"},
              {Velmora::Dentwork::Generic::PivotPresets::BottomLeft, "BottomLeft"},
              {Velmora::Dentwork::Generic::PivotPresets::BottomCenter, "BottomCenter"},
              {Velmora::Dentwork::Generic::PivotPresets::BottomRight, "BottomRight"});
