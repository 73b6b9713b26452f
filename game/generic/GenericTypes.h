#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/generic.
void RegisterGenericTypes();

}  // namespace Velmora::Dentwork
