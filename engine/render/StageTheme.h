#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace dw {

/// The look of a stage, carried by a track segment's root: while it is enabled it sets the main
/// light (colour, brightness, direction, sky and ground ambient) and the main camera's sky and
/// fog, and when the last theme goes the scene's own values come back. With several themes live
/// at once (a restart places the new segment before the old one is gone) the newest one shows.
class StageTheme : public Behaviour {
public:
    ~StageTheme() override;

    /// The sun's colour.
    Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};
    /// The sun's brightness factor.
    float lightIntensity = 1.0f;
    /// The sun's world rotation as Euler degrees (it shines along its forward axis).
    glm::vec3 lightRotation{50.0f, 20.0f, 0.0f};
    /// How dark the sun's shadows are, 0 to 1.
    float shadowStrength = 0.7f;
    /// Ambient light from the sky (surfaces facing up).
    Color ambientColor{0.4f, 0.45f, 0.55f, 1.0f};
    /// Ambient light bounced from the ground (surfaces facing down).
    Color groundAmbientColor{0.25f, 0.22f, 0.2f, 1.0f};
    /// Sky gradient straight up.
    Color skyTopColor{0.25f, 0.45f, 0.85f, 1.0f};
    /// Sky gradient at the horizon; also the fog's colour.
    Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1.0f};
    /// Sky gradient below the horizon.
    Color skyGroundColor{0.35f, 0.33f, 0.3f, 1.0f};
    /// Metres from the camera where the fog begins.
    float fogStart = 45.0f;
    /// Metres from the camera where only fog shows.
    float fogEnd = 160.0f;

    /// The theme that shows now, or null when the scene has its own look.
    static StageTheme* current() { return live_.empty() ? nullptr : live_.back(); }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("lightColor", lightColor);
        v("lightIntensity", lightIntensity);
        v("lightRotation", lightRotation);
        v("shadowStrength", shadowStrength);
        v("ambientColor", ambientColor);
        v("groundAmbientColor", groundAmbientColor);
        v("skyTopColor", skyTopColor);
        v("skyHorizonColor", skyHorizonColor);
        v("skyGroundColor", skyGroundColor);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
    }

private:
    void Apply() const;
    void Leave();
    static inline std::vector<StageTheme*> live_;
};

}  // namespace dw
