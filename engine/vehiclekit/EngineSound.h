#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/Ref.h"

namespace dw {

class AudioSource;
class CarController;

/// The engine's loop on a vehicle with a CarController, on an audio source of its own: pitch and
/// volume rise with the speed (as a share of the controller's top speed) and with the throttle,
/// eased so a step of either glides. It sounds only while the driver has control and game time
/// runs, so a paused or ended run is quiet; its level follows the kit's sound level as it plays.
class EngineSound : public Behaviour {
public:
    /// One pitch and volume of the loop.
    struct Level {
        float pitch = 1.0f;
        float volume = 0.0f;
    };

    /// The loop (content); without one the component is quiet.
    Ref<AudioClip> clip;
    /// Pitch at a standstill with the throttle released.
    float idlePitch = 0.7f;
    /// Pitch at the top speed.
    float topPitch = 2.0f;
    /// Pitch the full throttle adds at any speed.
    float throttlePitch = 0.3f;
    /// Volume at a standstill with the throttle released.
    float idleVolume = 0.35f;
    /// Volume at the top speed.
    float topVolume = 0.75f;
    /// Volume the full throttle adds at any speed.
    float throttleVolume = 0.2f;
    /// Seconds the sound takes to cover most (63 %) of a step in speed or throttle.
    float response = 0.12f;

    /// The level for `speedKmh` (either direction) of `topSpeedKmh` and `throttle` (0 to 1): rises
    /// with each, pitch within kMinPitch…kMaxPitch of the back end and volume within 0…1.
    Level Target(float speedKmh, float topSpeedKmh, float throttle) const;
    /// The level heard now (before the kit's sound level).
    const Level& level() const { return level_; }
    /// True while the loop plays.
    bool IsPlaying() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("clip", clip);
        v("idlePitch", idlePitch);
        v("topPitch", topPitch);
        v("throttlePitch", throttlePitch);
        v("idleVolume", idleVolume);
        v("topVolume", topVolume);
        v("throttleVolume", throttleVolume);
        v("response", response);
    }

private:
    void Silence();

    Ref<AudioSource> source_;
    CachedComponent<CarController> controller_;
    Level level_;
    bool sounding_ = false;
};

}  // namespace dw
