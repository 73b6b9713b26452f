/*
 * Gives the vehicle's damageable parts stable numbers and pairs each number with a text name. The
 * enumerators and the name table below are separate lists, so a new part has to be added to both.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Vehicles::Core {

/// The damageable part kinds of the player vehicle. FL, FR, RL and RR are front left, front right,
/// rear left and rear right. The numbers are fixed: damage figures and layout flags travel in them.
enum class DamageablePartType : int32_t {
    // Zero stands for no part, so a value-initialised variable of this type names none.
    None = 0,
    Hood = 1,
    Trunk = 2,
    ChassisFrame = 3,
    // Fenders, doors and wheels each take four consecutive numbers in the order FL, FR, RL, RR,
    // starting at a multiple of four. The remainder by four is therefore the corner: Door_RR is
    // 11, and 11 % 4 = 3, the same as Wheel_RR at 15.
    Fender_FL = 4,
    Fender_FR = 5,
    Fender_RL = 6,
    Fender_RR = 7,
    Door_FL = 8,
    Door_FR = 9,
    Door_RL = 10,
    Door_RR = 11,
    Wheel_FL = 12,
    Wheel_FR = 13,
    Wheel_RL = 14,
    Wheel_RR = 15,
    // The corner rule stops here: 16 % 4 is 0, yet the front bumper belongs to no corner.
    FrontBumper = 16,
    RearBumper = 17,
};

}  // namespace Velmora::Dentwork::Vehicles::Core

// Each string matches its enumerator's spelling exactly, underscore included.
DW_ENUM_NAMES(Velmora::Dentwork::Vehicles::Core::DamageablePartType,
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::None, "None"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Hood, "Hood"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Trunk, "Trunk"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::ChassisFrame, "ChassisFrame"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Fender_FL, "Fender_FL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Fender_FR, "Fender_FR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Fender_RL, "Fender_RL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Fender_RR, "Fender_RR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Door_FL, "Door_FL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Door_FR, "Door_FR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Door_RL, "Door_RL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Door_RR, "Door_RR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Wheel_FL, "Wheel_FL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Wheel_FR, "Wheel_FR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Wheel_RL, "Wheel_RL"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::Wheel_RR, "Wheel_RR"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::FrontBumper, "FrontBumper"},
              {Velmora::Dentwork::Vehicles::Core::DamageablePartType::RearBumper, "RearBumper"});
