#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/gamedata.
void RegisterGamedataTypes();

}  // namespace Velmora::Dentwork
