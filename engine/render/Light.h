#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace dw {

/// The directional light (sun): shines along its object's forward axis, optionally with a shadow
/// map, and sets the ambient light of the sky and the ground. Only the main one counts.
class Light : public Behaviour {
public:
    ~Light() override;

    /// The light's colour.
    const Color& color() const { return color_; }
    /// Sets the colour.
    void SetColor(const Color& color) { color_ = color; }
    /// Brightness factor.
    float intensity() const { return intensity_; }
    /// Sets the brightness factor.
    void SetIntensity(float intensity) { intensity_ = intensity; }
    /// Whether the light casts shadows.
    bool shadows() const { return shadows_; }
    /// Turns shadows on or off.
    void SetShadows(bool on) { shadows_ = on; }
    /// How dark shadows are, 0 (none) to 1 (ambient only).
    float shadowStrength() const { return shadowStrength_; }
    /// Sets the shadow darkness.
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    /// Shadows are drawn up to this many metres from the camera.
    float shadowDistance() const { return shadowDistance_; }
    /// Sets the shadow range in metres.
    void SetShadowDistance(float metres) { shadowDistance_ = metres; }
    /// The ambient light from the sky, full on surfaces that face up.
    const Color& ambientColor() const { return ambient_; }
    /// Sets the sky's ambient light.
    void SetAmbientColor(const Color& color) { ambient_ = color; }
    /// The ambient light bounced from the ground, full on surfaces that face down; surfaces in
    /// between get a blend of the two.
    const Color& groundAmbientColor() const { return groundAmbient_; }
    /// Sets the ground's ambient light.
    void SetGroundAmbientColor(const Color& color) { groundAmbient_ = color; }

    /// The first enabled light on an active object, or null (then only a default ambient lights).
    static Light* main() { return active_.empty() ? nullptr : active_.front(); }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("color", color_);
        v("intensity", intensity_);
        v("shadows", shadows_);
        v("shadowStrength", shadowStrength_);
        v("shadowDistance", shadowDistance_);
        v("ambientColor", ambient_);
        v("groundAmbientColor", groundAmbient_);
    }

private:
    Color color_{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity_ = 1.0f;
    bool shadows_ = true;
    float shadowStrength_ = 0.8f;
    float shadowDistance_ = 60.0f;
    Color ambient_{0.35f, 0.37f, 0.42f, 1.0f};
    Color groundAmbient_{0.22f, 0.2f, 0.18f, 1.0f};
    static inline std::vector<Light*> active_;
};

}  // namespace dw
