#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Levels::Core {

/// The kind of trail a level is: decides its look on the level map and how a fall is treated.
enum class TrailsMode : int32_t {
    None = 0,
    TrailTrack = 1,
    Challenge = 2,
    Bonus = 3,
};

}  // namespace Velmora::Dentwork::Levels::Core

DW_ENUM_NAMES(Velmora::Dentwork::Levels::Core::TrailsMode,
              {Velmora::Dentwork::Levels::Core::TrailsMode::None, "None"},
              {Velmora::Dentwork::Levels::Core::TrailsMode::TrailTrack, "TrailTrack"},
              {Velmora::Dentwork::Levels::Core::TrailsMode::Challenge, "Challenge"},
              {Velmora::Dentwork::Levels::Core::TrailsMode::Bonus, "Bonus"});
