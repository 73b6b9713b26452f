#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace dw {

/// How AddForce and its relatives read their vector.
enum class ForceMode {
    Force,          ///< continuous force in newtons, scaled by mass and step
    Acceleration,   ///< continuous acceleration in m/s², independent of mass
    Impulse,        ///< instant impulse in newton-seconds
    VelocityChange  ///< instant velocity change in m/s, independent of mass
};

/// Per-axis position and rotation locks of a rigid body (world axes); members combine as bits.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

/// Union of two lock sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
/// Intersection of two lock sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when every lock of `bits` is in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (set & bits) == bits;
}

/// How a body's transform follows the simulation between fixed steps.
enum class RigidbodyInterpolation {
    None,        ///< the transform shows the pose of the last fixed step
    Interpolate  ///< the transform shows the pose blended between the last two fixed steps
};

/// The freedom of one of a configurable joint's six motions.
enum class ConfigurableJointMotion { Locked, Limited, Free };

/// Registers the physics area: component types, the physic material asset kind, the world module.
void RegisterPhysics();

}  // namespace dw

DW_ENUM_NAMES(dw::ForceMode, {dw::ForceMode::Force, "Force"}, {dw::ForceMode::Acceleration, "Acceleration"},
              {dw::ForceMode::Impulse, "Impulse"}, {dw::ForceMode::VelocityChange, "VelocityChange"});
DW_ENUM_NAMES(dw::RigidbodyConstraints, {dw::RigidbodyConstraints::None, "None"},
              {dw::RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
              {dw::RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
              {dw::RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
              {dw::RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
              {dw::RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
              {dw::RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
              {dw::RigidbodyConstraints::FreezePosition, "FreezePosition"},
              {dw::RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
              {dw::RigidbodyConstraints::FreezeAll, "FreezeAll"});
DW_ENUM_NAMES(dw::RigidbodyInterpolation, {dw::RigidbodyInterpolation::None, "None"},
              {dw::RigidbodyInterpolation::Interpolate, "Interpolate"});
DW_ENUM_NAMES(dw::ConfigurableJointMotion, {dw::ConfigurableJointMotion::Locked, "Locked"},
              {dw::ConfigurableJointMotion::Limited, "Limited"},
              {dw::ConfigurableJointMotion::Free, "Free"});
