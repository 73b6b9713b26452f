#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace dw {

/// Loop count meaning "repeat without end" for SetLoops.
inline constexpr int kEndlessLoops = -1;

/// How a looping tween starts each new cycle.
enum class LoopType : uint8_t {
    Restart,      ///< every cycle runs from the start value to the end value
    Yoyo,         ///< cycles alternate forward and backward
    Incremental,  ///< every cycle continues from where the last one ended, adding the same change
};

/// How a rotate tween travels between Euler angles.
enum class RotateMode : uint8_t {
    Shortest,   ///< the shortest way between the two orientations (never more than 180°)
    Beyond360,  ///< each Euler angle runs from its start to its end value, so -360 spins a full turn
};

/// The space of a path tween's points.
enum class PathSpace : uint8_t {
    World,  ///< points are world positions
    Local,  ///< points are positions in the parent's space
};

/// How a path tween turns its object when it faces the direction of travel.
enum class PathOrientation : uint8_t {
    Full3D,    ///< the object's forward (+z) axis follows the path, its up stays near +y
    Planar2D,  ///< the object turns about z only, its right (+x) axis following the path (flat UI icons)
};

}  // namespace dw

DW_ENUM_NAMES(dw::LoopType, {dw::LoopType::Restart, "Restart"}, {dw::LoopType::Yoyo, "Yoyo"},
              {dw::LoopType::Incremental, "Incremental"});
DW_ENUM_NAMES(dw::RotateMode, {dw::RotateMode::Shortest, "Shortest"},
              {dw::RotateMode::Beyond360, "Beyond360"});
DW_ENUM_NAMES(dw::PathSpace, {dw::PathSpace::World, "World"}, {dw::PathSpace::Local, "Local"});
DW_ENUM_NAMES(dw::PathOrientation, {dw::PathOrientation::Full3D, "Full3D"},
              {dw::PathOrientation::Planar2D, "Planar2D"});
