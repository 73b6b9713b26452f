#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Levels::Core {

/// The game mode a level belongs to; only Trails is playable.
enum class LevelMode : int32_t {
    None = 0,
    Trails = 1,
    Arena = 2,
    Derby = 3,
};

}  // namespace Velmora::Dentwork::Levels::Core

DW_ENUM_NAMES(Velmora::Dentwork::Levels::Core::LevelMode,
              {Velmora::Dentwork::Levels::Core::LevelMode::None, "None"},
              {Velmora::Dentwork::Levels::Core::LevelMode::Trails, "Trails"},
              {Velmora::Dentwork::Levels::Core::LevelMode::Arena, "Arena"},
              {Velmora::Dentwork::Levels::Core::LevelMode::Derby, "Derby"});
