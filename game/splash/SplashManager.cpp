/*
 * Runs the splash as a chain of timed callbacks that ends in a scene load. InternalInit fixes the
 * scene name first, then the intro hides the widgets and grows the logo, the bar, and the caption
 * together with the label, each stage started by the completion of the one before. The last stage
 * waits and starts a coroutine that polls the load and feeds its progress to the same bar and
 * label. A missing widget shortens the chain but does not break it.
 */
#include "game/splash/SplashManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/splash/DentworkSceneManager.h"

namespace Velmora::Dentwork::Splash {

namespace {

// The intro's length follows from these: 1.0 s delay, three growths of 0.3 s (logo, bar, caption
// with label) and 2.0 s wait give 3.9 s.
constexpr float kScaleUpSeconds = 0.3f;
constexpr float kLogoDelaySeconds = 1.0f;
constexpr float kWaitBeforeLoadSeconds = 2.0f;
constexpr float kWheelTurnSeconds = 2.0f;
// The engine reports 0.9 once the scene is built and about to be switched in.
constexpr float kLoadedProgress = 0.9f;

// Gives null for an empty reference, so callers can pass the result on and test it once.
template <class T>
dw::Transform* TransformOf(const dw::Ref<T>& widget) {
    T* w = widget.Get();
    return w ? w->transform() : nullptr;
}

// The "00" pattern: rounded to a whole number, at least two digits.
std::string TwoDigitPercent(float progress) {
    // Halves round away from zero: 0.456 gives 46, and 0.05 gives 5, shown as "05%".
    long percent = std::lround(progress * 100.0f);
    char digits[32];
    // The sign is printed apart from the digits because a minus would count towards the width of
    // two: -5 becomes "-05%", not "-5%".
    std::snprintf(digits, sizeof digits, "%s%02ld%%", percent < 0 ? "-" : "", std::labs(percent));
    return digits;
}

}  // namespace

void SplashManager::InternalInit() {
    Init();
}

void SplashManager::Init() {
    DentworkSceneManager* scenes = DentworkSceneManager::Instance();
    if (scenes) {
        sceneName = scenes->GetSceneName();
    } else {
        // The splash scene should carry the scene manager; without one, start-up still reaches the game.
        dw::Debug::LogError("#Tegrin SplashManager found no DentworkSceneManager; loading " +
                            SceneNameOf(DentworkScenes::MainMenu));
        sceneName = SceneNameOf(DentworkScenes::MainMenu);
    }
    StartSplashScreenAimation();
}

void SplashManager::StartSplashScreenAimation() {
    Set_Loading_UI_Status(0.0f);
    dw::Transform* logo = TransformOf(GameTittleLogo);
    dw::Transform* bar = TransformOf(LoadingSliderBar);
    dw::Transform* caption = TransformOf(LoadingTittleText);
    dw::Transform* label = TransformOf(LoadingProgressText);
    // The wheel is not in this list: it keeps its scale and only starts turning once the bar has
    // grown.
    for (dw::Transform* widget : {logo, bar, caption, label}) {
        if (widget)
            widget->SetLocalScale(glm::vec3(0.0f));
    }

    // The callbacks may outlive this manager (its scene can be replaced mid-intro): each one checks.
    dw::Ref<SplashManager> self(this);
    // The stages are built last to first, since each lambda captures a copy of the one that
    // follows it.
    auto afterBar = [self] {
        SplashManager* me = self.Get();
        if (!me)
            return;
        me->LoadingWheelTweeenUpdate();
        me->ScaleUp(TransformOf(me->LoadingTittleText));
        // Caption and label grow side by side, but only the label carries the continuation.
        // Without a label the wait starts at once, and the load begins 0.3 s earlier.
        me->ScaleUp(TransformOf(me->LoadingProgressText), [self] {
            if (!self)
                return;
            dw::Tween::DelayedCall(kWaitBeforeLoadSeconds, [self] {
                if (SplashManager* later = self.Get())
                    later->BeginLoad();
            }).SetTarget(self.Get());
        });
    };
    auto afterLogo = [self, afterBar] {
        if (SplashManager* me = self.Get())
            me->ScaleUp(TransformOf(me->LoadingSliderBar), afterBar);
    };
    dw::Tween::DelayedCall(kLogoDelaySeconds, [self, afterLogo] {
        if (SplashManager* me = self.Get())
            me->ScaleUp(TransformOf(me->GameTittleLogo), afterLogo);
    }).SetTarget(this);
}

// A missing widget still runs the continuation; otherwise one unset reference would stop the intro
// and the load would never begin.
void SplashManager::ScaleUp(dw::Transform* widget, std::function<void()> then) {
    if (!widget) {
        if (then)
            then();
        return;
    }
    // OutBack overshoots full size briefly before settling at 1.
    dw::TweenHandle grow = dw::Tween::Scale(*widget, 1.0f, kScaleUpSeconds).SetEase(dw::Ease::OutBack);
    if (then)
        grow.OnComplete(std::move(then));
}

void SplashManager::Set_Loading_UI_Status(float progress) {
    if (dw::Text* label = LoadingProgressText.Get())
        label->SetText(TwoDigitPercent(progress));
    if (dw::Slider* bar = LoadingSliderBar.Get())
        bar->SetValue(progress);
}

void SplashManager::LoadingWheelTweeenUpdate() {
    dw::Transform* wheel = TransformOf(LoadingWheelImg);
    if (!wheel)
        return;
    // The screen's z axis points away from the viewer, so a clockwise turn on screen is negative about z.
    wheel->SetLocalEulerAngles(glm::vec3(0.0f));
    // -360 degrees is the same orientation as 0, so the turn needs the mode that goes the whole
    // way round. For the same reason the jump back to 0 at each restart is not visible.
    loadingWheelTween = dw::Tween::LocalRotate(*wheel, glm::vec3(0.0f, 0.0f, -360.0f), kWheelTurnSeconds,
                                               dw::RotateMode::Beyond360)
                            .SetLoops(dw::kEndlessLoops, dw::LoopType::Restart);
}

void SplashManager::BeginLoad() {
    StartRoutine(LoadAsyncScene(sceneName));
}

// The name is taken by value, so the coroutine keeps its own copy across frames; it hides the
// member of the same name.
dw::Routine SplashManager::LoadAsyncScene(std::string sceneName) {
    Set_Loading_UI_Status(0.0f);
    std::shared_ptr<dw::AsyncOperation> load = dw::Engine::Current().scenes().LoadSceneAsync(sceneName);
    if (!load)
        co_return;  // not in the build list; the engine has said so
    while (!load->isDone()) {
        // Rescales so that the bar is full when the scene is built: 0.45 reported shows as 50%,
        // 0.9 as 100%, and the clamp holds anything above that at 100%.
        Set_Loading_UI_Status(std::clamp(load->progress() / kLoadedProgress, 0.0f, 1.0f));
        co_await dw::NextFrame();
    }
}

}  // namespace Velmora::Dentwork::Splash
