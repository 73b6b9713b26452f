#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/manager.
void RegisterManagerTypes();

}  // namespace Velmora::Dentwork
