/*
 * Plays a main clip and overlapping one-shots through the current audio system's back end, keeping
 * only voice handles and settings. Each call looks the back end up afresh, so without an audio
 * system settings are still stored but nothing sounds. Volume and mute changes are pushed to every
 * held voice, while loop is read when Play starts the clip.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace dw {

namespace {

AudioBackend* Backend() {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? &audio->backend() : nullptr;
}

}  // namespace

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip)
        return;
    // Only the main voice is stopped; one-shots keep playing their own clips. Setting the same
    // clip again returns above without interrupting it.
    if (AudioBackend* b = Backend())
        b->Stop(main_);
    main_ = {};
    clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch))
        return;  // a broken figure keeps the pitch it had
    pitch_ = std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch);
    if (AudioBackend* b = Backend())
        b->SetPitch(main_, pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolumes();
}

float AudioSource::EffectiveVolume(float scale) const {
    // The volume is clamped again because Reflect exposes the field without going through
    // SetVolume. A volume of 0.5 with a scale of 0.5 gives 0.25, and a negative scale counts as
    // silence.
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::ApplyVolumes() {
    AudioBackend* b = Backend();
    if (!b)
        return;
    b->SetVolume(main_, EffectiveVolume(1.0f));
    // Each one-shot keeps the scale it started with, so a new source volume doesn't flatten the
    // differences between them.
    for (const OneShot& shot : oneShots_)
        b->SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

void AudioSource::Play() {
    AudioBackend* b = Backend();
    AudioClip* clip = clip_.Get();
    if (!b || !clip || clip->frames() == 0)
        return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Audio: cannot play a disabled audio source on " + gameObject()->name());
        return;
    }
    // Stopping first gives up the source's own channel before Start looks for a free one.
    b->Stop(main_);
    main_ = b->Start(*clip, EffectiveVolume(1.0f), loop_);
    // Start takes no pitch, so any rate other than 1 has to be applied once the voice exists.
    if (main_.valid() && pitch_ != 1.0f)
        b->SetPitch(main_, pitch_);
    if (!main_.valid())
        Debug::LogWarning("Audio: every channel is busy; " + clip->name() + " on " + gameObject()->name() +
                          " does not play");
}

void AudioSource::Stop() {
    AudioBackend* b = Backend();
    if (b) {
        b->Stop(main_);
        for (const OneShot& shot : oneShots_)
            b->Stop(shot.voice);
    }
    // Handles are dropped even without a back end, which also makes repeated calls harmless, as
    // when disabling is followed by destruction.
    main_ = {};
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip on " + gameObject()->name());
        return;
    }
    AudioBackend* b = Backend();
    if (!b || !IsActiveAndEnabled() || clip->frames() == 0)
        return;
    // Finished one-shots are removed here, so the list doesn't keep growing on a source that fires
    // many short sounds.
    std::erase_if(oneShots_, [b](const OneShot& shot) { return !b->IsPlaying(shot.voice); });
    VoiceId voice = b->Start(*clip, EffectiveVolume(volumeScale), false);
    if (!voice.valid()) {
        Debug::LogWarning("Audio: every channel is busy; " + clip->name() + " on " + gameObject()->name() +
                          " does not play");
        return;
    }
    oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    AudioBackend* b = Backend();
    if (!b)
        return false;
    return b->IsPlaying(main_) || PlayingOneShots() > 0;
}

int AudioSource::PlayingOneShots() const {
    AudioBackend* b = Backend();
    if (!b)
        return 0;
    // The back end is asked about each voice because the list can still hold finished ones until
    // the next PlayOneShot.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [b](const OneShot& s) { return b->IsPlaying(s.voice); }));
}

void AudioSource::OnEnable() {
    // This runs on every enable, so switching a source off and on again starts its clip from the
    // beginning.
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace dw
