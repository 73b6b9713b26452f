#include "engine/audio/LoopResampler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace dw {

void LoopResampler::Reset(const AudioClip& clip) {
    samples_ = clip.samples().data();
    frames_ = clip.frames();
    position_ = 0.0;
    applied_ = 1.0f;
    pitch_.store(1.0f);
}

void LoopResampler::SetPitch(float pitch) {
    if (std::isfinite(pitch))
        pitch_.store(std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch));
}

void LoopResampler::Read(int16_t* out, int frames) {
    constexpr int kStereo = AudioClip::kChannels;
    if (frames <= 0)
        return;
    if (frames_ <= 0) {
        std::fill(out, out + static_cast<long>(frames) * kStereo, int16_t{0});
        return;
    }
    const double from = applied_;
    const double to = pitch();
    const auto length = static_cast<double>(frames_);
    for (int i = 0; i < frames; ++i) {
        const auto whole = static_cast<int>(position_);
        const double part = position_ - whole;
        const int next = whole + 1 < frames_ ? whole + 1 : 0;
        for (int c = 0; c < kStereo; ++c) {
            const double a = samples_[whole * kStereo + c];
            const double b = samples_[next * kStereo + c];
            out[i * kStereo + c] = static_cast<int16_t>(std::lround(a + (b - a) * part));
        }
        position_ += from + (to - from) * (static_cast<double>(i) + 1.0) / frames;
        if (position_ >= length)
            position_ = std::fmod(position_, length);
    }
    applied_ = static_cast<float>(to);
}

}  // namespace dw
