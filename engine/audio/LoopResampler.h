#pragma once

#include <atomic>
#include <cstdint>

namespace dw {

class AudioClip;

/// Reads a looping clip at a playback rate that may change while it plays: linear interpolation
/// between frames, the loop's end running into its start, and a new rate eased in across the next
/// block so a step in pitch does not click. The rate may be set from another thread than the one
/// reading (the mixer's audio thread); everything else belongs to the reading thread.
class LoopResampler {
public:
    /// Starts over at the beginning of `clip`'s interleaved stereo samples, at rate 1. The clip
    /// must outlive the reading.
    void Reset(const AudioClip& clip);
    /// Sets the playback rate (clamped to the audio back end's pitch range).
    void SetPitch(float pitch);
    /// The rate most recently set.
    float pitch() const { return pitch_.load(std::memory_order_relaxed); }
    /// Writes `frames` interleaved stereo frames of the clip at the rate into `out`.
    void Read(int16_t* out, int frames);

private:
    const int16_t* samples_ = nullptr;
    int frames_ = 0;
    double position_ = 0.0;
    float applied_ = 1.0f;
    std::atomic<float> pitch_{1.0f};
};

}  // namespace dw
