#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct Mix_Chunk;

namespace dw {

/// A sound as 16-bit stereo PCM at 44.1 kHz, whatever it was made from: a WAV or OGG file, or
/// samples generated in code. Most clips hold their samples in memory; a streamed clip (a long
/// piece of music) leaves them in a file of mono samples and reads them piece by piece as it plays.
/// Clips are assets owned by Resources (or by the code that made them) and outlive the voices
/// playing them: destroying a clip silences those voices.
class AudioClip : public Object {
public:
    /// Frames per second of every clip.
    static constexpr int kFrequency = 44100;
    /// Interleaved channels of every clip.
    static constexpr int kChannels = 2;

    ~AudioClip() override;

    /// A clip of interleaved stereo samples at kFrequency.
    static std::unique_ptr<AudioClip> FromStereo(std::vector<int16_t> samples);
    /// A clip of mono samples from -1 to 1 at kFrequency (values outside are clipped).
    static std::unique_ptr<AudioClip> FromMono(const std::vector<float>& samples);
    /// A clip of mono 16-bit samples at kFrequency.
    static std::unique_ptr<AudioClip> FromMono(const int16_t* samples, size_t count);
    /// Mono samples from -1 to 1 as 16-bit samples, as FromMono stores them (values outside are clipped).
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
    /// A silent clip of `seconds`, marked as a placeholder (stands in for a sound that failed to load).
    static std::unique_ptr<AudioClip> SilentPlaceholder(float seconds = 0.1f);
    /// A clip of `frames` mono 16-bit samples (in this machine's byte order) at kFrequency that stay in the
    /// file at `path` from byte `offset` on; null with `problem` set when the file does not open or is
    /// shorter. The file stays open for the clip's life.
    static std::unique_ptr<AudioClip> StreamMono(const std::string& path, uint64_t offset, int frames,
                                                 std::string& problem);
    /// Reads a WAV or OGG Vorbis file. On failure `problem` says why and the result is the silent
    /// placeholder, so the caller always gets a clip.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& fullPath, std::string& problem);

    /// Length in seconds.
    float length() const { return static_cast<float>(frames()) / kFrequency; }
    /// Number of sample frames (one sample per channel each).
    int frames() const {
        return isStreamed() ? streamFrames_ : static_cast<int>(samples_.size() / kChannels);
    }
    /// The interleaved samples of a clip held in memory (empty for a streamed one: see ReadFrames).
    const std::vector<int16_t>& samples() const { return samples_; }
    /// True when the samples stay in a file and are read as they play.
    bool isStreamed() const { return streamFile_ >= 0; }
    /// Copies up to `count` frames from frame `first` on into `out` as interleaved stereo; returns
    /// how many there were (fewer at the end, or when a streamed clip's file fails to read). Safe
    /// to call from the audio thread while the clip lives.
    int ReadFrames(int first, int count, int16_t* out) const;
    /// True for the silent stand-in of a sound that could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    /// Largest absolute sample value, 0 to 1 (0 for a silent clip).
    float Peak() const;

    /// Mixer back end only: the SDL_mixer chunk over this clip's samples for the mixer opened as
    /// `mixerSession` (a new session makes a new chunk). The mixer must be open.
    Mix_Chunk* MixerChunk(uint64_t mixerSession);

private:
    AudioClip() = default;
    void FreeChunk();

    std::vector<int16_t> samples_;
    // A streamed clip's open file, where its samples start, and how many frames it holds.
    int streamFile_ = -1;
    uint64_t streamOffset_ = 0;
    int streamFrames_ = 0;
    // What a streamed clip's chunk plays: a short silence that the mixer's channel effect replaces.
    std::vector<int16_t> streamSilence_;
    bool placeholder_ = false;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t chunkSession_ = 0;
};

}  // namespace dw
