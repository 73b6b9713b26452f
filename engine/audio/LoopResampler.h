#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace dw {

class AudioClip;

/// Reads a clip at a playback rate that may change while it plays: linear interpolation between
/// frames, the loop's end running into its start, and a new rate eased in across the next block so
/// a step in pitch does not click. A streamed clip is read through a window of frames refilled from
/// its file as the reading moves on. A clip read once plays at rate 1 and falls silent at its end.
/// The rate may be set from another thread than the one reading (the mixer's audio thread);
/// everything else belongs to the reading thread.
class LoopResampler {
public:
    /// Frames a streamed clip's window holds.
    static constexpr int kWindowFrames = 4096;

    /// Starts over at the beginning of `clip`, at rate 1, looping or once. The clip must outlive
    /// the reading.
    void Reset(const AudioClip& clip, bool loop = true);
    /// Sets the playback rate (clamped to the audio back end's pitch range); a clip read once keeps
    /// rate 1.
    void SetPitch(float pitch);
    /// The rate most recently set.
    float pitch() const { return pitch_.load(std::memory_order_relaxed); }
    /// Writes `frames` interleaved stereo frames of the clip at the rate into `out`.
    void Read(int16_t* out, int frames);

private:
    // The stereo frame `index` of the clip (counted round the loop), from memory or the window.
    const int16_t* FrameAt(int index);

    const AudioClip* clip_ = nullptr;
    const int16_t* samples_ = nullptr;  // a clip in memory: all of its frames
    std::vector<int16_t> window_;       // a streamed clip: frames from windowStart_ on, round the loop
    int windowStart_ = 0;
    int windowFrames_ = 0;
    int frames_ = 0;
    bool loop_ = true;
    double position_ = 0.0;
    float applied_ = 1.0f;
    std::atomic<float> pitch_{1.0f};
};

}  // namespace dw
