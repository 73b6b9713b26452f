#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace dw {

/// The back end on the audio device: SDL2_mixer channels, one per playing sound.
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the audio device and the mixer; null with `problem` set when either fails.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& problem);
    /// Stops every sound and closes the mixer and the device.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    AudioBackendKind kind() const override { return AudioBackendKind::Mixer; }
    VoiceId Start(AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingCount() const override;
    void StopAll() override;

    /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy" …).
    const std::string& driver() const { return driver_; }

private:
    explicit MixerAudioBackend(uint64_t session) : session_(session) {}

    uint64_t session_;
    std::string driver_;
};

}  // namespace dw
