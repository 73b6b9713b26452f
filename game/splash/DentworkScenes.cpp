/*
 * Turns scene identifiers into the names used for loading; a number outside the enum, such as 7,
 * ends at the splash scene.
 */
#include "game/splash/DentworkScenes.h"

namespace Velmora::Dentwork::Splash {

std::string SceneNameOf(DentworkScenes scene) {
    switch (scene) {
        case DentworkScenes::MainMenu:
            return "01_MainMenu";
        case DentworkScenes::GamePlay:
            return kGamePlayTestSceneName;
        case DentworkScenes::Splash:
        default:
            return "00_Splash";
    }
}

}  // namespace Velmora::Dentwork::Splash
