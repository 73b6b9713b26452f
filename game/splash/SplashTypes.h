#pragma once

namespace Velmora::Dentwork {

/// Registers the reflected types of game/splash.
void RegisterSplashTypes();

}  // namespace Velmora::Dentwork
