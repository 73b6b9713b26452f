#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/view.
void RegisterViewTypes();

}  // namespace Velmora::Dentwork
