#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

namespace dw {

/// The back end without a device: sounds "play" for their clip's length on a clock advanced by
/// the audio module each frame, and every start is written down for tests to read.
class NullAudioBackend : public AudioBackend {
public:
    /// One sound that was started.
    struct Played {
        std::string clip;  ///< the clip's name (its resource path for loaded clips)
        float volume;      ///< volume at the start, 0 to 1
        bool loop;
        double time;  ///< the back end's clock when it started, in seconds
    };
    /// One sound playing now.
    struct Active {
        std::string clip;
        float volume;  ///< current volume, 0 to 1
        bool loop;
        double remaining;    ///< seconds until it ends (loops restart)
        float pitch = 1.0f;  ///< current playback rate
    };

    AudioBackendKind kind() const override { return AudioBackendKind::Null; }
    VoiceId Start(AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingCount() const override;
    void StopAll() override;
    void Advance(double seconds) override;

    /// Every sound started so far, in order.
    const std::vector<Played>& history() const { return history_; }
    /// The sounds playing now, by channel.
    std::vector<Active> active() const;
    /// Number of sounds stopped before their end (by Stop or StopAll).
    int stopCount() const { return stopCount_; }

private:
    struct Channel {
        bool playing = false;
        Active sound;
        double length = 0;
        Ref<AudioClip> clip;
    };
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
    std::vector<Played> history_;
    double clock_ = 0;
    int stopCount_ = 0;
};

}  // namespace dw
