#pragma once

#include <string>

#include "game/generic/Singleton.h"
#include "game/splash/DentworkScenes.h"

namespace Velmora::Dentwork::Splash {

/// Remembers which scene the splash scene loads next, and sends the application back through the
/// splash scene to load another one. Lives in the splash scene and survives scene loads, so that
/// its choice reaches the next splash.
class DentworkSceneManager : public Generic::Singleton<DentworkSceneManager> {
public:
    /// Remembers `scene`, then replaces the current scene with the splash scene at once (not in the
    /// background); the splash then loads `scene`.
    void SetAndLoadNextScene(DentworkScenes scene);
    /// The scene name of the scene the splash loads next.
    std::string GetSceneName() const;

    template <class V>
    void Reflect(V& v) {
        Singleton<DentworkSceneManager>::Reflect(v);
        v("defaultSceneToLoad", defaultSceneToLoad);
    }

protected:
    /// Starts out with the scene content chose for start-up.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// The scene the splash scene loads next.
    DentworkScenes nextSceneToLoad = DentworkScenes::Splash;
    /// The scene loaded after the splash at start-up (content; MainMenu in the game).
    DentworkScenes defaultSceneToLoad = DentworkScenes::Splash;
};

}  // namespace Velmora::Dentwork::Splash
