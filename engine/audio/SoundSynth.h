#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/SoundDescription.h"

namespace dw {

class AudioClip;
class ReadContext;

/// The small sound generator behind the "sound" resource kind: renders a SoundDescription
/// (oscillators, noise, envelopes, glides, note sequences) into mono samples at the clip rate.
class SoundSynth {
public:
    /// Longest sound it renders, in seconds.
    static constexpr float kMaxSeconds = 120.0f;
    /// Sounds this long or longer stream from the generated cache instead of staying in memory.
    static constexpr float kStreamFromSeconds = 10.0f;

    /// Renders `sound`; false with `problem` set when the description is unusable.
    static bool Render(const SoundDescription& sound, std::vector<float>& out, std::string& problem);
    /// The frequency in Hz of a note name ("A4" is 440, "C#5", "Bb3"), or nothing.
    static std::optional<float> NoteFrequency(std::string_view note);
    /// The clip for a "sound" content document. Faults go to `ctx` and give the silent placeholder.
    static std::unique_ptr<AudioClip> MakeClip(const nlohmann::json& document, ReadContext& ctx);
};

}  // namespace dw
