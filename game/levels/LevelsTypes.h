#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/levels.
void RegisterLevelsTypes();

}  // namespace Velmora::Dentwork
