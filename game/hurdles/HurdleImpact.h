#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Hurdles {

/// The impact class of a hurdle, set in content; nothing in the game reads it yet.
enum class HurdleImpact : int32_t {
    None = 0,
    Soft = 1,
    Medium = 2,
    Hard = 3,
};

}  // namespace Velmora::Dentwork::Hurdles

DW_ENUM_NAMES(Velmora::Dentwork::Hurdles::HurdleImpact,
              {Velmora::Dentwork::Hurdles::HurdleImpact::None, "None"},
              {Velmora::Dentwork::Hurdles::HurdleImpact::Soft, "Soft"},
              {Velmora::Dentwork::Hurdles::HurdleImpact::Medium, "Medium"},
              {Velmora::Dentwork::Hurdles::HurdleImpact::Hard, "Hard"});
