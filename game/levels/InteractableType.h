/*
 * Defines the marker kinds that a trigger volume can carry, together with the table that gives
 * each kind its text name.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Levels::Core {

/// The kinds of trigger markers on a track segment; the run monitor reacts to some of them.
enum class InteractableType : int32_t {
    // A marker starts with this value until content assigns another kind.
    None = 0,
    Hurdles = 1,
    StartLine = 2,
    FinishLine = 3,
    BoundaryWall = 4,
    TrackFence = 5,
    FreeFallTrigger = 6,
};

}  // namespace Velmora::Dentwork::Levels::Core

// The table repeats the enumerators by hand, so a new kind has to be added both above and here to
// have a name.
DW_ENUM_NAMES(Velmora::Dentwork::Levels::Core::InteractableType,
              {Velmora::Dentwork::Levels::Core::InteractableType::None, "None"},
              {Velmora::Dentwork::Levels::Core::InteractableType::Hurdles, "Hurdles"},
              {Velmora::Dentwork::Levels::Core::InteractableType::StartLine, "StartLine"},
              {Velmora::Dentwork::Levels::Core::InteractableType::FinishLine, "FinishLine"},
              {Velmora::Dentwork::Levels::Core::InteractableType::BoundaryWall, "BoundaryWall"},
              {Velmora::Dentwork::Levels::Core::InteractableType::TrackFence, "TrackFence"},
              {Velmora::Dentwork::Levels::Core::InteractableType::FreeFallTrigger, "FreeFallTrigger"});
