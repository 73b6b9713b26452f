/*
 * Keeps the enabled themes in live_, oldest first, and writes the newest one's values to the main
 * light and camera. The first theme to arrive makes the shared Stage save the scene's own look,
 * later ones only write over it, and the last to leave puts it back. Apply and the final restore
 * both go through Stage::Put.
 */
#include "engine/render/StageTheme.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace dw {

namespace {

// What a theme changes, as the light and the camera hold it.
struct Look {
    // Apply fills this struct by position, so the field order must match its list; swapping two
    // colours here would still compile.
    Color lightColor, ambient, groundAmbient;
    float intensity = 1.0f, shadowStrength = 0.0f;
    glm::quat lightRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Color skyTop, skyHorizon, skyGround;
    float fogStart = 0.0f, fogEnd = 0.0f;
};

// The light and camera themes apply to, and the scene's own look: taken from them when the first
// theme arrives and put back when the last one leaves. The handles read null if the scene lost
// either meanwhile.
struct Stage {
    Ref<Light> light;
    Ref<Camera> camera;
    Look scene;

    // The light and camera are looked up here alone, so Put keeps writing to this pair for as long
    // as any theme is live.
    void Take() {
        light = Light::main();
        camera = Camera::main();
        if (Light* sun = light.Get()) {
            scene.lightColor = sun->color();
            scene.ambient = sun->ambientColor();
            scene.groundAmbient = sun->groundAmbientColor();
            scene.intensity = sun->intensity();
            scene.shadowStrength = sun->shadowStrength();
            scene.lightRotation = sun->transform()->rotation();
        }
        if (Camera* view = camera.Get()) {
            scene.skyTop = view->skyTopColor();
            scene.skyHorizon = view->skyHorizonColor();
            scene.skyGround = view->skyGroundColor();
            scene.fogStart = view->fogStart();
            scene.fogEnd = view->fogEnd();
        }
    }

    void Put(const Look& look) const {
        if (Light* sun = light.Get()) {
            sun->SetColor(look.lightColor);
            sun->SetIntensity(look.intensity);
            sun->SetShadowStrength(look.shadowStrength);
            sun->SetAmbientColor(look.ambient);
            sun->SetGroundAmbientColor(look.groundAmbient);
            sun->transform()->SetRotation(look.lightRotation);
        }
        if (Camera* view = camera.Get()) {
            view->SetSkyColors(look.skyTop, look.skyHorizon, look.skyGround);
            view->SetFog(look.fogStart, look.fogEnd);
        }
    }
};

Stage& CurrentStage() {
    static Stage stage;
    return stage;
}

}  // namespace

// After OnDisable has run, the theme is no longer in the list and this does nothing; otherwise it
// keeps a dead pointer out of live_.
StageTheme::~StageTheme() {
    Leave();
}

void StageTheme::OnEnable() {
    // This must come before the push and only for an empty list, or the saved look would be that
    // of another theme instead of the scene's.
    if (live_.empty())
        CurrentStage().Take();
    live_.push_back(this);
    Apply();
}

void StageTheme::OnDisable() {
    Leave();
}

void StageTheme::Leave() {
    auto it = std::find(live_.begin(), live_.end(), this);
    if (it == live_.end())
        return;
    live_.erase(it);
    // With A and then B live, A leaving just applies B again; when B leaves too, the scene's look
    // returns.
    if (live_.empty())
        CurrentStage().Put(CurrentStage().scene);
    else
        live_.back()->Apply();
}

void StageTheme::Apply() const {
    CurrentStage().Put({lightColor, ambientColor, groundAmbientColor, lightIntensity, shadowStrength,
                        QuatFromEuler(lightRotation), skyTopColor, skyHorizonColor, skyGroundColor, fogStart,
                        fogEnd});
}

}  // namespace dw
