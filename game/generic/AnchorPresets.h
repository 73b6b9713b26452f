/*
 * Defines a set of numbered anchor layouts and a table that pairs each one with its text name. The
 * numbers are written out, so they do not depend on the order of the lines.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Generic {

/// Named anchor layouts for ExtensionMethods::SetAnchor.
enum class AnchorPresets : int32_t {
    // The first nine values run row by row, three to a row: row * 3 + column, so MiddleRight is 1
    // * 3 + 2 = 5.
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    // This group runs left, right, center, unlike the rows above, so a column number cannot simply
    // be added to 10.
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

}  // namespace Velmora::Dentwork::Generic

// Stands outside the namespace, hence the full names. The table repeats the enum by hand: a new
// value needs its own row here, and a renamed one needs its row changed too.
DW_ENUM_NAMES(Velmora::Dentwork::Generic::AnchorPresets,
              {Velmora::Dentwork::Generic::AnchorPresets::TopLeft, "TopLeft"},
              {Velmora::Dentwork::Generic::AnchorPresets::TopCenter, "TopCenter"},
              {Velmora::Dentwork::Generic::AnchorPresets::TopRight, "TopRight"},
              {Velmora::Dentwork::Generic::AnchorPresets::MiddleLeft, "MiddleLeft"},
              {Velmora::Dentwork::Generic::AnchorPresets::MiddleCenter, "MiddleCenter"},
              {Velmora::Dentwork::Generic::AnchorPresets::MiddleRight, "MiddleRight"},
              {Velmora::Dentwork::Generic::AnchorPresets::BottomLeft, "BottomLeft"},
              {Velmora::Dentwork::Generic::AnchorPresets::BottonCenter, "BottonCenter"},
              {Velmora::Dentwork::Generic::AnchorPresets::BottomRight, "BottomRight"},
              {Velmora::Dentwork::Generic::AnchorPresets::BottomStretch, "BottomStretch"},
              {Velmora::Dentwork::Generic::AnchorPresets::VertStretchLeft, "VertStretchLeft"},
              {Velmora::Dentwork::Generic::AnchorPresets::VertStretchRight, "VertStretchRight"},
              {Velmora::Dentwork::Generic::AnchorPresets::VertStretchCenter, "VertStretchCenter"},
              {Velmora::Dentwork::Generic::AnchorPresets::HorStretchTop, "HorStretchTop"},
              {Velmora::Dentwork::Generic::AnchorPresets::HorStretchMiddle, "HorStretchMiddle"},
              {Velmora::Dentwork::Generic::AnchorPresets::HorStretchBottom, "HorStretchBottom"},
              {Velmora::Dentwork::Generic::AnchorPresets::StretchAll, "StretchAll"});
