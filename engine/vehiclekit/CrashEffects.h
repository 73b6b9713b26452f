#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleBurst.h"

namespace dw {

class CarController;
class Collision;

/// What a crash looks like, on a vehicle with a CarController: sparks from the contact points of a
/// hit, debris and smoke on heavy ones, a shake of the chase camera that follows the vehicle
/// scaled by the hit (and a cut to a side view of the hardest ones), a moment of slow motion on the hardest
/// ones, and tyre marks while it slides or brakes hard. Draws into the scene's main particle system and skid
/// marks; without them only the shake remains.
class CrashEffects : public Behaviour {
public:
    /// Hits below this derived impulse (|impulse| / 10000, as the damage module counts) show nothing.
    float sparkImpulse = 0.15f;
    /// From this derived impulse on, a hit also throws debris and smoke.
    float heavyImpulse = 0.8f;
    /// Camera shake per unit of derived impulse, metres.
    float shakePerImpulse = 0.08f;
    /// Sideways speed of the body from which the tyres leave marks, metres per second.
    float slideSpeed = 3.0f;
    /// Slowing down harder than this leaves marks too, metres per second squared.
    float brakeDeceleration = 6.5f;
    /// From this derived impulse on, a hit cuts the chase camera to a side view of it (when
    /// KitSettings allow).
    float crashCameraImpulse = 1.5f;
    /// From this derived impulse on, a hit slows time down for a moment (when KitSettings allow).
    float slowMotionImpulse = 1.5f;
    /// The time scale of the slow motion.
    float slowMotionScale = 0.3f;
    /// How long the slow motion lasts, seconds of real time.
    float slowMotionSeconds = 0.8f;
    /// The sparks of one contact point at derived impulse 1 (more with harder hits).
    ParticleBurst sparks{
        .count = 22, .speed = 7.0f, .spread = 0.7f, .lifetime = 0.6f, .startSize = 0.16f, .endSize = 0.04f};
    /// Bits of the vehicle thrown off a heavy hit.
    ParticleBurst debris{.count = 10,
                         .speed = 5.0f,
                         .spread = 0.9f,
                         .lifetime = 1.4f,
                         .startSize = 0.12f,
                         .endSize = 0.1f,
                         .startColor = {0.2f, 0.2f, 0.22f, 1.0f},
                         .endColor = {0.15f, 0.15f, 0.15f, 0.9f},
                         .gravity = 1.0f,
                         .drag = 0.2f};
    /// Smoke rising from a heavy hit.
    ParticleBurst smoke{.count = 10,
                        .speed = 1.5f,
                        .spread = 1.0f,
                        .lifetime = 2.0f,
                        .startSize = 0.8f,
                        .endSize = 2.6f,
                        .startColor = {0.55f, 0.54f, 0.52f, 0.75f},
                        .endColor = {0.7f, 0.7f, 0.7f, 0.0f},
                        .gravity = -0.08f,
                        .drag = 1.2f};

    /// Shows the effects of one hit of strength `impulse` (derived) at the collision's contacts.
    void ShowHit(const Collision& collision, float impulse);

    /// True while this vehicle's slow motion runs.
    bool IsSlowMotion() const { return slowMotionLeft_ > 0.0f; }
    /// Raised by ShowHit for every hit with contact points, whatever its strength (derived impulse).
    Event<const Collision&, float>& OnHit() { return onHit_; }
    /// How hard the tyres slide or brake now, 0 (they grip) to 1: what draws the tyre marks.
    float skidStrength() const { return skidStrength_; }
    /// Speed over ground while the body rubs along something fixed (a wall, the road on its roof),
    /// metres per second; 0 when it touches nothing fixed.
    float scrapeSpeed() const { return scrapeSpeed_; }

    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("sparkImpulse", sparkImpulse);
        v("heavyImpulse", heavyImpulse);
        v("shakePerImpulse", shakePerImpulse);
        v("crashCameraImpulse", crashCameraImpulse);
        v("slideSpeed", slideSpeed);
        v("brakeDeceleration", brakeDeceleration);
        v("slowMotionImpulse", slowMotionImpulse);
        v("slowMotionScale", slowMotionScale);
        v("slowMotionSeconds", slowMotionSeconds);
        v("sparks", sparks);
        v("debris", debris);
        v("smoke", smoke);
    }

private:
    void EndSlowMotion();
    CachedComponent<CarController> controller_;
    float lastForwardSpeed_ = 0.0f;
    float skidStrength_ = 0.0f;
    float scrapeSpeed_ = 0.0f;
    Event<const Collision&, float> onHit_;
    float slowMotionLeft_ = 0.0f;
};

}  // namespace dw
