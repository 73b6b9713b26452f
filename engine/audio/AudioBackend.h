#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EnumTraits.h"

namespace dw {

class AudioClip;

/// Which back end plays the sounds.
enum class AudioBackendKind {
    /// Plays nothing and records what would play (tests, machines without an audio device).
    Null,
    /// SDL2_mixer channels on the audio device.
    Mixer,
};

/// One sound playing on a back end: its channel and a serial number that no other sound on
/// any back end ever gets, so a handle to a finished sound never reaches the next one on the channel.
struct VoiceId {
    int channel = -1;
    uint64_t serial = 0;
    /// True when the handle was ever given out.
    bool valid() const { return serial != 0; }
};

/// Where AudioSources start and stop their sounds: a fixed number of mixing channels.
class AudioBackend {
public:
    /// Channels available for sounds playing at once.
    static constexpr int kChannels = 32;
    /// Slowest playback rate of a looping sound.
    static constexpr float kMinPitch = 0.25f;
    /// Fastest playback rate of a looping sound.
    static constexpr float kMaxPitch = 4.0f;

    virtual ~AudioBackend() = default;
    /// Which kind this is.
    virtual AudioBackendKind kind() const = 0;
    /// Starts `clip` on a free channel at `volume` (0 to 1), looping when asked; an invalid id
    /// when every channel is busy.
    virtual VoiceId Start(AudioClip& clip, float volume, bool loop) = 0;
    /// Stops the sound; finished or unknown sounds are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Changes the volume (0 to 1) of a playing sound.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Changes the playback rate of a playing looping sound (1 as recorded, 2 an octave up),
    /// clamped to kMinPitch…kMaxPitch; sounds that play once keep their rate.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    /// True while the sound plays.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Number of sounds playing now.
    virtual int PlayingCount() const = 0;
    /// Stops every sound.
    virtual void StopAll() = 0;
    /// Lets `seconds` of playback pass (the null back end's clock; the mixer plays in real time).
    virtual void Advance(double seconds) { (void)seconds; }

protected:
    /// A serial number unique for the whole run.
    static uint64_t NextSerial();
    /// Remembers that `channel` now plays the sound with `serial`; returns the handle.
    VoiceId Assign(int channel);
    /// True when `voice` is the sound `channel` was last given.
    bool Current(VoiceId voice) const;

private:
    std::vector<uint64_t> serials_ = std::vector<uint64_t>(kChannels, 0);
};

}  // namespace dw

DW_ENUM_NAMES(dw::AudioBackendKind, {dw::AudioBackendKind::Null, "Null"},
              {dw::AudioBackendKind::Mixer, "Mixer"});
