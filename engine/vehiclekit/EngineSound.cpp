#include "engine/vehiclekit/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

float Share(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

EngineSound::Level EngineSound::Target(float speedKmh, float topSpeedKmh, float throttle) const {
    const float speed = topSpeedKmh > 0.0f ? Share(std::fabs(speedKmh) / topSpeedKmh) : 0.0f;
    const float gas = Share(throttle);
    // Each term only adds as speed or throttle grow, so the loop never drops while the car speeds up.
    const float pitch =
        idlePitch + std::max(topPitch - idlePitch, 0.0f) * speed + std::max(throttlePitch, 0.0f) * gas;
    const float volume =
        idleVolume + std::max(topVolume - idleVolume, 0.0f) * speed + std::max(throttleVolume, 0.0f) * gas;
    return {std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch), Share(volume)};
}

bool EngineSound::IsPlaying() const {
    const AudioSource* source = source_.Get();
    return source && source->IsPlaying();
}

void EngineSound::Awake() {
    // A source of its own, so the loop's pitch and volume never touch another sound on the car.
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source_ = Ref<AudioSource>(source);
}

void EngineSound::Update() {
    AudioSource* source = source_.Get();
    auto* controller = controller_.Get(*this);
    const bool running =
        source && clip && controller && controller->controlEnabled() && Time::timeScale() > 0.0f;
    if (!running) {
        Silence();
        return;
    }
    const Level target = Target(controller->speed(), controller->topSpeed, controller->throttleInput());
    if (!sounding_) {
        level_ = target;
        source->SetClip(clip.Get());
        source->SetLoop(true);
        source->SetPitch(level_.pitch);
        source->SetVolume(level_.volume * KitSettings::Instance().SoundLevel());
        source->Play();
        sounding_ = true;
        return;
    }
    // Eased on real time, so a slow-motion crash does not stretch the engine's note.
    const float blend = response > 0.0f ? 1.0f - std::exp(-Time::unscaledDeltaTime() / response) : 1.0f;
    level_.pitch += (target.pitch - level_.pitch) * blend;
    level_.volume += (target.volume - level_.volume) * blend;
    source->SetPitch(level_.pitch);
    source->SetVolume(level_.volume * KitSettings::Instance().SoundLevel());
}

void EngineSound::OnDisable() {
    Silence();
}

void EngineSound::Silence() {
    if (!sounding_)
        return;
    sounding_ = false;
    if (AudioSource* source = source_.Get())
        source->Stop();
}

}  // namespace dw
