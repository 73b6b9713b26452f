#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Hurdles {

/// How a hurdle reacts to being hit: denting its meshes, only logging, or nothing.
enum class HurdleType : int32_t {
    None = 0,
    Damageable = 1,
    NonDamageabele = 2,
};

}  // namespace Velmora::Dentwork::Hurdles

DW_ENUM_NAMES(Velmora::Dentwork::Hurdles::HurdleType, {Velmora::Dentwork::Hurdles::HurdleType::None, "None"},
              {Velmora::Dentwork::Hurdles::HurdleType::Damageable, "Damageable"},
              {Velmora::Dentwork::Hurdles::HurdleType::NonDamageabele, "NonDamageabele"});
