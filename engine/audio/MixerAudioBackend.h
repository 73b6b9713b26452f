#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/LoopResampler.h"

namespace dw {

/// The back end on the audio device: SDL2_mixer channels, one per playing sound. SDL2_mixer has
/// no playback rate, so a looping sound is read by a channel effect of ours that resamples its clip
/// at the voice's pitch (linear interpolation, the rate eased across each buffer so a change does
/// not click) in place of the samples the mixer hands it; the mixer's channel volume still applies.
/// A streamed clip plays the same way, looping or once, over a short silent chunk that the effect
/// fills from the clip's file.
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
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingCount() const override;
    void StopAll() override;

    /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy" …).
    const std::string& driver() const { return driver_; }

private:
    explicit MixerAudioBackend(uint64_t session) : session_(session) {}
    static void Resample(int channel, void* stream, int bytes, void* resampler);

    uint64_t session_;
    std::array<LoopResampler, kChannels> resamplers_;
    std::string driver_;
};

}  // namespace dw
