/*
 * Carries the choice of scene across the detour through the splash. The choice is stored before
 * the splash is loaded, because SplashManager asks for the name while it initialises.
 */
#include "game/splash/DentworkSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Dentwork::Splash {

void DentworkSceneManager::InternalInit() {
    nextSceneToLoad = defaultSceneToLoad;
}

void DentworkSceneManager::SetAndLoadNextScene(DentworkScenes scene) {
    nextSceneToLoad = scene;
    dw::Engine::Current().scenes().LoadScene(SceneNameOf(DentworkScenes::Splash));
}

std::string DentworkSceneManager::GetSceneName() const {
    return SceneNameOf(nextSceneToLoad);
}

}  // namespace Velmora::Dentwork::Splash
