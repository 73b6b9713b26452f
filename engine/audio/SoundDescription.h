#pragma once

#include <vector>

#include "engine/audio/ToneDescription.h"

namespace dw {

/// A generated sound as content describes it (resource kind "sound"): tones mixed together.
struct SoundDescription {
    /// Beats per minute; when above 0, tone times count in beats.
    float tempo = 0.0f;
    /// Total length (seconds or beats); 0 ends after the last tone.
    float length = 0.0f;
    /// Tails that run past the end come back at the start, so a looping clip has no seam.
    bool wrap = false;
    /// Overall level, 0 to 1.
    float volume = 1.0f;
    /// The voices.
    std::vector<ToneDescription> tones;

    template <class V>
    void Reflect(V& v) {
        v("tempo", tempo);
        v("length", length);
        v("wrap", wrap);
        v("volume", volume);
        v("tones", tones);
    }
};

}  // namespace dw
