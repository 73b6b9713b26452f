#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Splash {

/// The scenes the application loads by identifier.
enum class DentworkScenes : int32_t {
    Splash = 0,
    MainMenu = 1,
    GamePlay = 2,
};

/// The blank scene that GamePlay names; only content that selects GamePlay ever loads it.
inline constexpr const char* kGamePlayTestSceneName = "02_GamePlayTest";

/// The scene name of `scene`: "00_Splash", "01_MainMenu", the GamePlay test scene, and "00_Splash"
/// for any other value.
std::string SceneNameOf(DentworkScenes scene);

}  // namespace Velmora::Dentwork::Splash

DW_ENUM_NAMES(Velmora::Dentwork::Splash::DentworkScenes,
              {Velmora::Dentwork::Splash::DentworkScenes::Splash, "Splash"},
              {Velmora::Dentwork::Splash::DentworkScenes::MainMenu, "MainMenu"},
              {Velmora::Dentwork::Splash::DentworkScenes::GamePlay, "GamePlay"});
