#pragma once

#include <string>

namespace dw {

/// One voice of a generated sound, as content describes it: a single tone, or a sequence of
/// notes ("C4 E4 - G4 ~"; "-" rests for a step, "~" holds the previous note one step longer).
/// Times are seconds, or beats when the sound sets a tempo; envelope times are always seconds.
struct ToneDescription {
    /// "sine", "square", "triangle", "saw" or "noise".
    std::string wave = "sine";
    /// A note name such as "A4" or "F#3" for a single tone (ignored when `frequency` is set).
    std::string pitch;
    /// Hz at the start of a single tone.
    float frequency = 0.0f;
    /// Hz at the end of a single tone: the pitch glides there (0 keeps it steady).
    float frequencyEnd = 0.0f;
    /// Factor each note of a sequence glides to by its end (1 keeps it steady; drums fall).
    float glide = 1.0f;
    /// When the tone or sequence begins.
    float start = 0.0f;
    /// How long a single tone lasts.
    float duration = 0.1f;
    /// Peak level, 0 to 1.
    float amplitude = 0.5f;
    /// Seconds to rise from silence at the start of each note.
    float attack = 0.005f;
    /// Seconds to fall to silence at the end of each note.
    float release = 0.02f;
    /// Exponential decay time constant in seconds (0 holds the level): plucks and thuds.
    float decay = 0.0f;
    /// Level wobble: rate in Hz and depth 0 to 1 (engine pulses).
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    /// Cut-off of a gentle low-pass filter in Hz (0 for none).
    float lowpass = 0.0f;
    /// A note sequence instead of a single tone.
    std::string notes;
    /// Length of one step of `notes`.
    float step = 0.25f;
    /// How many times the sequence plays, back to back.
    int repeat = 1;

    template <class V>
    void Reflect(V& v) {
        v("wave", wave);
        v("pitch", pitch);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("glide", glide);
        v("start", start);
        v("duration", duration);
        v("amplitude", amplitude);
        v("attack", attack);
        v("release", release);
        v("decay", decay);
        v("tremoloRate", tremoloRate);
        v("tremoloDepth", tremoloDepth);
        v("lowpass", lowpass);
        v("notes", notes);
        v("step", step);
        v("repeat", repeat);
    }
};

}  // namespace dw
