/*
 * Turns a clip into blocks of stereo frames at a varying rate. Reset picks the source and rewinds,
 * SetPitch leaves a target in an atomic, and Read walks a fractional position, asking FrameAt for
 * the frames around it. FrameAt points into clip memory or into the window, so a window pointer
 * holds good only until the next refill.
 */
#include "engine/audio/LoopResampler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace dw {

namespace {
constexpr int kStereo = AudioClip::kChannels;
const int16_t kSilentFrame[kStereo] = {};
}  // namespace

void LoopResampler::Reset(const AudioClip& clip, bool loop) {
    clip_ = &clip;
    frames_ = clip.frames();
    samples_ = clip.isStreamed() ? nullptr : clip.samples().data();
    if (clip.isStreamed())
        window_.resize(static_cast<size_t>(kWindowFrames) * kStereo);
    windowStart_ = windowFrames_ = 0;
    loop_ = loop;
    position_ = 0.0;
    applied_ = 1.0f;
    pitch_.store(1.0f);
}

void LoopResampler::SetPitch(float pitch) {
    // NaN would pass through clamp and spoil position_, so the last finite rate stays.
    if (std::isfinite(pitch))
        pitch_.store(std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch));
}

const int16_t* LoopResampler::FrameAt(int index) {
    if (index >= frames_)
        return kSilentFrame;  // past the end of a clip read once
    if (samples_)
        return samples_ + static_cast<size_t>(index) * kStereo;
    // With 10000 frames and a window from 9000, frame 50 gives -8950, then 1050: the 1000 frames
    // before the loop point plus 50.
    int offset = index - windowStart_;
    if (offset < 0)
        offset += frames_;
    if (offset >= windowFrames_) {
        // Refill from `index` on; a loop's window runs on into the start.
        windowStart_ = index;
        windowFrames_ = 0;
        int from = index;
        while (windowFrames_ < kWindowFrames) {
            const int got = clip_->ReadFrames(from, kWindowFrames - windowFrames_,
                                              window_.data() + static_cast<size_t>(windowFrames_) * kStereo);
            windowFrames_ += got;
            // Stopping on 0 keeps a failing file from looping here forever.
            if (got == 0 || !loop_)
                break;
            from = (from + got) % frames_;
        }
        if (windowFrames_ == 0)
            return kSilentFrame;  // the file no longer reads
        offset = 0;
    }
    return window_.data() + static_cast<size_t>(offset) * kStereo;
}

void LoopResampler::Read(int16_t* out, int frames) {
    if (frames <= 0)
        return;
    if (frames_ <= 0) {
        std::fill(out, out + static_cast<long>(frames) * kStereo, int16_t{0});
        return;
    }
    const double from = applied_;
    const double to = loop_ ? pitch() : 1.0;
    const auto length = static_cast<double>(frames_);
    for (int i = 0; i < frames; ++i) {
        const auto whole = static_cast<int>(position_);
        const double part = position_ - whole;
        const int next = whole + 1 < frames_ || !loop_ ? whole + 1 : 0;
        // The first frame is copied out before the second may refill the window.
        int16_t a[kStereo];
        std::copy_n(FrameAt(whole), kStereo, a);
        const int16_t* b = part > 0 ? FrameAt(next) : a;
        for (int c = 0; c < kStereo; ++c)
            out[i * kStereo + c] = static_cast<int16_t>(std::lround(a[c] + (b[c] - a[c]) * part));
        // The ramp lands on the target with the last frame: from 1 to 2 over four frames it steps
        // 1.25, 1.5, 1.75, 2.
        position_ += from + (to - from) * (static_cast<double>(i) + 1.0) / frames;
        // fmod keeps the fraction past the loop point; a clip read once stays pinned at its end,
        // where FrameAt gives silence.
        if (position_ >= length)
            position_ = loop_ ? std::fmod(position_, length) : length;
    }
    applied_ = static_cast<float>(to);
}

}  // namespace dw
