#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace dw {

/// Plays clips on a game object: one main clip (Play, Stop, loop, play-on-awake) plus any number
/// of overlapping one-shots. Volume and mute apply at once to everything the source is playing;
/// Stop, disabling and destroying end the main clip and every one-shot of this source.
class AudioSource : public Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("mute", mute_);
        v("loop", loop_);
        v("pitch", pitch_);
        v("playOnAwake", playOnAwake_);
        v.Method("Play", &AudioSource::Play);
        v.Method("Stop", &AudioSource::Stop);
    }

    /// The main clip, or null.
    AudioClip* clip() const { return clip_.Get(); }
    /// Sets the main clip; a different clip stops the one playing.
    void SetClip(AudioClip* clip);
    /// Volume, 0 to 1.
    float volume() const { return volume_; }
    /// Sets the volume (clamped to 0…1), heard at once.
    void SetVolume(float volume);
    /// True while muted (sounds keep running silently).
    bool mute() const { return mute_; }
    /// Mutes or unmutes, heard at once.
    void SetMute(bool mute);
    /// Playback rate of a looping main clip (1 as recorded, 2 an octave up).
    float pitch() const { return pitch_; }
    /// Sets the rate of a looping main clip (clamped to the back end's range), heard at once.
    void SetPitch(float pitch);
    /// Whether Play repeats the main clip; applies from the next Play.
    bool loop() const { return loop_; }
    /// Sets looping for the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    /// Whether the main clip starts when the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    /// Sets play-on-awake.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Starts the main clip from its beginning (restarting it when it plays); one-shots go on.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once over whatever else plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// True while the main clip or any one-shot plays.
    bool IsPlaying() const;
    /// Number of one-shots of this source still playing.
    int PlayingOneShots() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float EffectiveVolume(float scale) const;
    void ApplyVolumes();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;
    VoiceId main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace dw
