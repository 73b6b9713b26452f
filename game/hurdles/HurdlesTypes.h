#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/hurdles.
void RegisterHurdlesTypes();

}  // namespace Velmora::Dentwork
