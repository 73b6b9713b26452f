/*
 * Renders tone descriptions into mono samples and turns them into a clip. MakeClip reads the JSON,
 * tries the generated cache, and calls Render when that gives nothing usable. Render checks the
 * tones and has NotesOf expand them into notes in seconds, then RenderNote adds each note to one
 * shared float buffer, which is clamped only after the last one. A failed Render passes back a
 * problem text, which MakeClip reports before it returns the silent placeholder.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <span>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/CountingReadContext.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldOps.h"
#include "engine/core/GeneratedCache.h"

namespace dw {

namespace {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

std::optional<Wave> WaveNamed(const std::string& name) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    return std::nullopt;
}

/// One note to render, in seconds.
struct Note {
    double start;
    double duration;
    double frequency;
    // 0 means no glide, which is what note sequences pass.
    double frequencyEnd;
};

/// Writes one note of `tone` into `out` (adding; indices past the end wrap or are dropped).
void RenderNote(const ToneDescription& tone, Wave wave, const Note& note, uint32_t seed, bool wrap,
                std::vector<float>& out) {
    const double rate = AudioClip::kFrequency;
    const auto total = static_cast<long>(out.size());
    const auto first = static_cast<long>(std::lround(note.start * rate));
    const auto count = static_cast<long>(std::lround(note.duration * rate));
    // One-pole low-pass coefficient: 1 leaves the sample as it is, and a lower cutoff moves the
    // filter less per sample.
    const double smoothing =
        tone.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * tone.lowpass / rate) : 1.0;
    // In a looping sound the filter starts as if the tone had been sounding already, so the start
    // matches the end it follows.
    const long preroll =
        wrap && tone.lowpass > 0
            ? std::min(count, std::lround(5.0 * rate / (2.0 * std::numbers::pi * tone.lowpass)))
            : 0;
    // Unless the note is shorter, the run-up lasts five time constants, which leaves under 1% of
    // the filter's starting state (e^-5 is about 0.007). The phase is set back by as many samples,
    // so it comes round to 0 at sample 0.
    double phase = -static_cast<double>(preroll) * note.frequency / rate;
    phase -= std::floor(phase);
    double filtered = 0.0;
    uint32_t noise = seed * 2654435761u + 1u;
    const bool glides = note.frequencyEnd > 0 && note.frequencyEnd != note.frequency;
    for (long i = -preroll; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double progress = count > 1 && i > 0 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        // Glides by ratio, so equal times cover equal musical intervals: 440 to 880 Hz passes
        // about 622 Hz halfway.
        double f =
            glides ? note.frequency * std::pow(note.frequencyEnd / note.frequency, progress) : note.frequency;
        double sample = 0.0;
        switch (wave) {
            case Wave::Sine:
                sample = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Wave::Square:
                sample = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Wave::Triangle:
                sample = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::Saw:
                sample = 2.0 * phase - 1.0;
                break;
            case Wave::Noise:
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 to just
                // under 1.
                sample = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
                break;
        }
        // Adding up steps, rather than computing phase from time, keeps the wave continuous while
        // f glides.
        phase += f / rate;
        phase -= std::floor(phase);
        filtered += smoothing * (sample - filtered);
        if (i < 0)
            continue;

        // Attack, release and decay are plain seconds, unlike start, duration and step, which the
        // tempo scales. The factors multiply, so attack and release may overlap in a short note.
        double level = tone.amplitude;
        if (tone.attack > 0 && t < tone.attack)
            level *= t / tone.attack;
        double left = note.duration - t;
        if (tone.release > 0 && left < tone.release)
            level *= std::max(0.0, left / tone.release);
        if (tone.decay > 0)
            level *= std::exp(-t / tone.decay);
        // Swings between full level and 1 minus the depth, starting at full: depth 0.5 dips to
        // half.
        if (tone.tremoloDepth > 0)
            level *= 1.0 - tone.tremoloDepth * 0.5 *
                               (1.0 - std::cos(2.0 * std::numbers::pi * tone.tremoloRate * t));

        long index = first + i;
        // Indices only grow, so without wrap the rest of the note lies past the end too. With wrap
        // and 1000 samples, index 1050 adds to sample 50; the zero check protects the modulo from
        // an empty buffer.
        if (index >= total) {
            if (!wrap || total == 0)
                break;
            index %= total;
        }
        out[static_cast<size_t>(index)] += static_cast<float>(filtered * level);
    }
}

/// The notes of one tone description, in seconds; false with `problem` on a bad note.
bool NotesOf(const ToneDescription& tone, double secondsPerUnit, std::vector<Note>& notes,
             std::string& problem) {
    if (tone.glide <= 0) {
        problem = "\"glide\" must be above 0";
        return false;
    }
    if (tone.notes.empty()) {
        // A frequency above 0 wins over the pitch name, and a frequencyEnd above 0 wins over
        // glide.
        double f = tone.frequency;
        if (f <= 0) {
            auto named = SoundSynth::NoteFrequency(tone.pitch);
            if (!named) {
                problem = tone.pitch.empty() ? "a tone needs a \"frequency\", a \"pitch\" or \"notes\""
                                             : "unknown pitch \"" + tone.pitch + "\"";
                return false;
            }
            f = *named;
        }
        double end = tone.frequencyEnd > 0 ? tone.frequencyEnd : f * tone.glide;
        notes.push_back({tone.start * secondsPerUnit, tone.duration * secondsPerUnit, f, end});
        return true;
    }
    if (tone.step <= 0 || tone.repeat < 1) {
        problem = "a note sequence needs a \"step\" above 0 and a \"repeat\" of at least 1";
        return false;
    }
    std::vector<std::string> tokens;
    std::istringstream in(tone.notes);
    for (std::string token; in >> token;)
        tokens.push_back(token);
    const double step = tone.step * secondsPerUnit;
    for (int r = 0; r < tone.repeat; ++r) {
        // With a step of 0.5 s, "C4 ~ - E4" gives C4 at 0 s for 1 s and E4 at 1.5 s for 0.5 s; a
        // second repeat starts at 2 s.
        double base = tone.start * secondsPerUnit + r * step * static_cast<double>(tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == "-")
                continue;
            // The held note has already counted this step into its duration below; after a rest, a
            // hold only lengthens the silence.
            if (token == "~") {
                if (i == 0) {
                    problem = "\"~\" holds the previous note, but the sequence starts with it";
                    return false;
                }
                continue;
            }
            auto f = SoundSynth::NoteFrequency(token);
            if (!f) {
                problem = "unknown note \"" + token + "\"";
                return false;
            }
            size_t held = 1;
            while (i + held < tokens.size() && tokens[i + held] == "~")
                ++held;
            notes.push_back(
                {base + step * static_cast<double>(i), step * static_cast<double>(held), *f, 0.0});
        }
    }
    return true;
}

}  // namespace

// Accepts a capital letter A to G, an optional # or b, and exactly one octave digit. A4 gives 12 *
// 5 + 9 = 69 and so 440 Hz; C#5 gives 73, about 554 Hz. An accidental may cross the octave: Cb4 is
// 59, the same as B3.
std::optional<float> SoundSynth::NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return std::nullopt;
    int semitone = kSemitones[note[0] - 'A'];
    size_t pos = 1;
    if (note[pos] == '#' || note[pos] == 'b') {
        semitone += note[pos] == '#' ? 1 : -1;
        ++pos;
    }
    if (pos >= note.size() || note.size() - pos > 1 || note[pos] < '0' || note[pos] > '9')
        return std::nullopt;
    int octave = note[pos] - '0';
    int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Checks the whole description before touching out, so a failed call leaves that buffer as it was.
bool SoundSynth::Render(const SoundDescription& sound, std::vector<float>& out, std::string& problem) {
    if (sound.tones.empty()) {
        problem = "a sound needs at least one tone";
        return false;
    }
    const double secondsPerUnit = sound.tempo > 0 ? 60.0 / sound.tempo : 1.0;
    std::vector<std::vector<Note>> notesPerTone;
    std::vector<Wave> waves;
    double end = 0.0;
    for (size_t t = 0; t < sound.tones.size(); ++t) {
        const ToneDescription& tone = sound.tones[t];
        auto wave = WaveNamed(tone.wave);
        std::string where = "tones[" + std::to_string(t) + "]: ";
        if (!wave) {
            problem = where + "unknown wave \"" + tone.wave + "\" (sine, square, triangle, saw or noise)";
            return false;
        }
        // A duration above 0 is required even for a sequence, whose notes take their length from
        // step.
        if (tone.duration <= 0 || tone.start < 0 || tone.attack < 0 || tone.release < 0 || tone.decay < 0) {
            problem = where + "times must not be negative and a duration must be above 0";
            return false;
        }
        std::vector<Note> notes;
        // The frequency filled into this copy only gets the tone past NotesOf; the noise wave
        // ignores phase.
        ToneDescription pitched = tone;
        if (*wave == Wave::Noise && tone.frequency <= 0 && tone.pitch.empty())
            pitched.frequency = 1.0f;  // noise has no pitch
        if (!NotesOf(pitched, secondsPerUnit, notes, problem)) {
            problem = where + problem;
            return false;
        }
        for (const Note& n : notes)
            end = std::max(end, n.start + n.duration);
        notesPerTone.push_back(std::move(notes));
        waves.push_back(*wave);
    }
    double length = sound.length > 0 ? sound.length * secondsPerUnit : end;
    // Runs before the allocation, so it bounds the buffer's size. Sequences made only of rests add
    // no notes and arrive here with 0 when no length is set.
    if (length <= 0 || length > kMaxSeconds) {
        problem = "the sound lasts " + std::to_string(length) + " s; it must last more than 0 and at most " +
                  std::to_string(static_cast<int>(kMaxSeconds)) + " s";
        return false;
    }
    out.assign(static_cast<size_t>(std::lround(length * AudioClip::kFrequency)), 0.0f);
    for (size_t t = 0; t < sound.tones.size(); ++t) {
        // The seed is 1 for the first note of tone 0 and 7920 for that of tone 1, so layered noise
        // tones do not double the same samples.
        for (size_t n = 0; n < notesPerTone[t].size(); ++n)
            RenderNote(sound.tones[t], waves[t], notesPerTone[t][n], static_cast<uint32_t>(t * 7919 + n + 1),
                       sound.wrap, out);
    }
    const float volume = std::clamp(sound.volume, 0.0f, 1.0f);
    // Overlapping notes can add up past 1, so the mix is scaled by the volume first and then cut
    // off at full scale.
    for (float& s : out)
        s = std::clamp(s * volume, -1.0f, 1.0f);
    return true;
}

std::unique_ptr<AudioClip> SoundSynth::MakeClip(const nlohmann::json& document, ReadContext& ctx) {
    nlohmann::json fields = document;
    fields.erase("kind");
    fields.erase("format");
    fields.erase("comment");
    SoundDescription sound;
    // Faults are counted so that a bad field also gives the placeholder.
    int faults = 0;
    {
        CountingReadContext counting(ctx);
        FieldOpsFor<SoundDescription>::Read(&sound, fields, counting);
        faults = counting.errors();
    }
    if (faults > 0) {
        ctx.at.field.clear();
        ctx.Error("the sound description has faults; a silent clip stands in for it");
        return AudioClip::SilentPlaceholder();
    }
    // Synthesis is a large share of a start: the 16-bit samples of a description are kept, and a
    // long sound (music) plays straight from that file rather than from memory.
    const std::string key = document.dump();
    // Gives a clip only for whole 16-bit samples lasting at least kStreamFromSeconds; null sends
    // the caller on to the in-memory path. A short sound returns null quietly, while a failed
    // opening logs a warning.
    auto streamed = [](const std::string& path, uint64_t offset,
                       uint64_t size) -> std::unique_ptr<AudioClip> {
        if (size % sizeof(int16_t) != 0 ||
            size / sizeof(int16_t) < static_cast<uint64_t>(kStreamFromSeconds * AudioClip::kFrequency))
            return nullptr;
        std::string problem;
        auto clip = AudioClip::StreamMono(path, offset, static_cast<int>(size / sizeof(int16_t)), problem);
        if (!clip)
            Debug::LogWarning("#Tegrin The sound in " + path + " plays from memory: " + problem);
        return clip;
    };
    std::string path;
    uint64_t offset = 0, size = 0;
    {
        // Lives in this block so that the file is closed again before Write runs.
        std::ifstream kept;
        if (GeneratedCache::Locate("sound16", key, path, offset, size, &kept)) {
            if (auto clip = streamed(path, offset, size))
                return clip;
            // A short sound is read from where Locate left the file.
            std::vector<int16_t> pcm(size / sizeof(int16_t));
            // An incomplete read falls through to a fresh render.
            if (!pcm.empty() && size % sizeof(int16_t) == 0 &&
                kept.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(size)))
                return AudioClip::FromMono(pcm.data(), pcm.size());
        }
    }
    std::vector<float> samples;
    std::string problem;
    if (!Render(sound, samples, problem)) {
        ctx.at.field.clear();
        ctx.Error(problem + "; a silent clip stands in for it");
        return AudioClip::SilentPlaceholder();
    }
    std::vector<int16_t> pcm = AudioClip::ToPcm16(samples);
    samples = {};
    // The name and key must match those given to Locate, or the samples would not be found again.
    GeneratedCache::Write(
        "sound16", key,
        std::span(reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size() * sizeof(int16_t)));
    // Streaming needs the path and offset of what was just written; if they cannot be had, the
    // clip is built from pcm.
    if (GeneratedCache::Locate("sound16", key, path, offset, size)) {
        if (auto clip = streamed(path, offset, size))
            return clip;
    }
    return AudioClip::FromMono(pcm.data(), pcm.size());
}

}  // namespace dw
