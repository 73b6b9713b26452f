#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Splash {

/// The splash scene's manager: plays the intro of the logo and the loading widgets, then loads the
/// scene DentworkSceneManager names in the background, showing its progress on a bar and a label.
class SplashManager : public Generic::Singleton<SplashManager> {
public:
    /// Takes the name of the scene to load from DentworkSceneManager and starts the intro.
    void Init();
    /// The intro: widgets shrink to nothing, then grow back one after another; the wheel starts
    /// turning, and 3.9 s after the start the background load begins.
    void StartSplashScreenAimation();
    /// Shows `progress` (0 to 1) on the bar and as a percentage ("00%" … "100%") on the label.
    void Set_Loading_UI_Status(float progress);
    /// Starts the wheel's endless clockwise turn (one turn per 2 s) and keeps its handle.
    void LoadingWheelTweeenUpdate();
    /// The routine that loads `sceneName` in the background, replacing the current scene, and shows
    /// the load's progress every frame until it is done.
    dw::Routine LoadAsyncScene(std::string sceneName);

    template <class V>
    void Reflect(V& v) {
        Singleton<SplashManager>::Reflect(v);
        v("LoadingProgressText", LoadingProgressText);
        v("LoadingSliderBar", LoadingSliderBar);
        v("LoadingWheelImg", LoadingWheelImg);
        v("LoadingTittleText", LoadingTittleText);
        v("GameTittleLogo", GameTittleLogo);
    }

protected:
    /// Calls Init.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// The load percentage label (content).
    dw::Ref<dw::Text> LoadingProgressText;
    /// The load progress bar, range 0 to 1 (content).
    dw::Ref<dw::Slider> LoadingSliderBar;
    /// The wheel that spins while loading (content).
    dw::Ref<dw::UiImage> LoadingWheelImg;
    /// The picture of the loading caption (content).
    dw::Ref<dw::UiImage> LoadingTittleText;

public:
    /// The game's logo (content).
    dw::Ref<dw::UiImage> GameTittleLogo;

private:
    /// Grows `widget` back to full size; `then` runs when it is done, at once when the widget is missing.
    void ScaleUp(dw::Transform* widget, std::function<void()> then = {});
    /// Starts the background load of sceneName on this manager.
    void BeginLoad();

    /// The name of the scene this splash loads.
    std::string sceneName;
    /// The wheel's endless rotation; it ends with the splash scene.
    dw::TweenHandle loadingWheelTween;
};

}  // namespace Velmora::Dentwork::Splash
