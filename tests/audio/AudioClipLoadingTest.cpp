/*
 * Tests how sound files and JSON sound descriptions become clips. Most tests write files into a
 * fresh content folder, load them through Resources and check the length, level or samples of the
 * clip. WAV and OGG files are decoded, descriptions are rendered, and a long render is streamed
 * from a kept file. A load that fails still returns a clip, a silent placeholder, and logs an
 * error. Cached resources are shared state, so they are dropped before each test and before a
 * repeated load.
 */
#include <SDL_audio.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

/// An engine whose content folder is a fresh temporary folder the test fills.
class AudioClipLoadingTest : public AudioFixture {
protected:
    EngineConfig MakeConfig() override {
        EngineConfig config = AudioFixture::MakeConfig();
        contentDir = dataDir / "content";
        // Made before the config is returned, so the engine starts with a content folder that
        // exists and Write finds Sounds in place.
        std::filesystem::create_directories(contentDir / "Sounds");
        config.contentDir = contentDir.string();
        return config;
    }
    void SetUp() override {
        Resources::UnloadAll();  // cached clips of other tests' folders share these paths
        AudioFixture::SetUp();
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(contentDir / path, std::ios::binary) << bytes;
    }
    /// A PCM WAV file: a 441 Hz sine of `frames` frames at half level.
    static std::string Wav(int rate, int channels, int bits, int frames) {
        std::string data;
        for (int i = 0; i < frames; ++i) {
            // Swings between -0.5 and 0.5, so 8-bit samples reach 192 and 16-bit ones 16384; the
            // loading test expects a peak near 0.5 for both.
            double wave = 0.5 * std::sin(2.0 * 3.14159265358979 * 441.0 * i / rate);
            for (int c = 0; c < channels; ++c) {
                if (bits == 8) {
                    // 8-bit WAV samples are unsigned with silence at 128, whereas 16-bit ones are
                    // signed around 0.
                    data.push_back(static_cast<char>(std::lround(128 + 127 * wave)));
                } else {
                    auto v = static_cast<int16_t>(std::lround(32767 * wave));
                    data.append(reinterpret_cast<const char*>(&v), 2);
                }
            }
        }
        // Copies the bytes as they lie in memory, which gives the little-endian order WAV needs on
        // a little-endian machine.
        auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
        int blockAlign = channels * bits / 8;
        // The 36 covers what lies between the RIFF size field and the samples: 4 bytes for WAVE,
        // 24 for the fmt chunk with its 16-byte body and 8 for the data header. The 1 marks plain
        // PCM. The format fixes the order and width of the fields, so each must keep its u16 or
        // u32.
        return "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) +
               u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
               u32(static_cast<uint32_t>(rate * blockAlign)) + u16(static_cast<uint16_t>(blockAlign)) +
               u16(static_cast<uint16_t>(bits)) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    }
    std::filesystem::path contentDir;
};

TEST_F(AudioClipLoadingTest, WavFilesOfAnyLayoutBecomeStereoAt44100) {
    struct Row {
        const char* path;
        int rate, channels, bits;
    };
    const Row rows[] = {
        {"Sounds/Mono16.wav", 22050, 1, 16},
        {"Sounds/Stereo8.wav", 48000, 2, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        Write(row.path, Wav(row.rate, row.channels, row.bits, row.rate / 2));  // half a second
        auto* clip = Resources::Load<AudioClip>(row.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->isPlaceholder());
        // Resampling keeps the duration: 11025 frames at 22050 Hz and 24000 at 48000 Hz both
        // become about 22050 at 44100 Hz.
        EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
        EXPECT_NEAR(clip->Peak(), 0.5f, 0.05f);
        EXPECT_EQ(clip->samples().size() % 2, 0u);
    }
}

// The fixture was encoded with libvorbisenc: half a second of a 441 Hz sine at half level, mono, 22050 Hz.
TEST_F(AudioClipLoadingTest, OggVorbisFilesDecodeToClips) {
    std::filesystem::copy_file(std::string(DW_SOURCE_DIR "/tests/fixtures/audio/Tone441.ogg"),
                               contentDir / "Sounds/Tone.ogg");
    auto* clip = Resources::Load<AudioClip>("Sounds/Tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(clip->Peak(), 0.5f, 0.05f);
    int crossings = 0;
    const auto& s = clip->samples();
    // Steps by 2 to follow the left channel of the interleaved stereo. A crossing is a change of
    // sign between neighbouring frames; half a second at 882 a second gives 441.
    for (size_t i = 2; i < s.size(); i += 2)
        crossings += (s[i - 2] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings, 441, 3) << "a 441 Hz tone crosses zero 882 times a second";
}

TEST_F(AudioClipLoadingTest, ASourceInContentPlaysItsClipOnAwake) {
    Write("Sounds/Beep.json", R"({"kind": "sound", "tones": [{"frequency": 880, "duration": 0.3}]})");
    Write("Radio.json", R"({"kind": "template", "objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "Sounds/Beep"}, "volume": 0.25, "loop": true,
                                           "mute": false, "playOnAwake": true}}]}]})");
    auto* original = Resources::Load<GameObject>("Radio");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(recorder().PlayingCount(), 0) << "templates are never live";
    GameObject* radio = Instantiate(original);
    auto* source = radio->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(recorder().active().size(), 1u);
    EXPECT_EQ(recorder().active()[0].clip, "Sounds/Beep");
    EXPECT_FLOAT_EQ(recorder().active()[0].volume, 0.25f);
    EXPECT_TRUE(recorder().active()[0].loop);
}

TEST_F(AudioClipLoadingTest, AMissingOrUnreadableSoundIsALoggedErrorAndASilentClip) {
    Write("Sounds/Text.wav", "this is not a wave file");
    Write("Sounds/Text.ogg", "OggS but not really");
    Write("Sounds/Empty.ogg", "");
    // A well-formed header with no samples behind it, so the file must be refused for being empty,
    // not for its layout.
    Write("Sounds/NoSamples.wav", Wav(44100, 1, 16, 0));
    struct Row {
        const char* path;
        const char* error;
    };
    const Row rows[] = {
        {"Sounds/Missing.wav", "Sounds/Missing.wav: missing file; a silent clip stands in for it"},
        {"Sounds/Text.wav", "Sounds/Text.wav: unreadable WAV file"},
        {"Sounds/Text.ogg", "Sounds/Text.ogg: unreadable OGG Vorbis file"},
        {"Sounds/Empty.ogg", "Sounds/Empty.ogg: unreadable OGG Vorbis file"},
        {"Sounds/NoSamples.wav", "Sounds/NoSamples.wav: "},
    };
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ExpectError(row.error);
        auto* clip = Resources::Load<AudioClip>(row.path);
        ASSERT_NE(clip, nullptr) << "callers always get a clip";
        EXPECT_TRUE(clip->isPlaceholder());
        EXPECT_EQ(clip->Peak(), 0.0f);
        EXPECT_EQ(ErrorCount(row.error), 1);
        source->PlayOneShot(clip);
    }
    EXPECT_EQ(source->PlayingOneShots(), 5) << "placeholders play like any clip, silently";
}

TEST_F(AudioClipLoadingTest, AFaultySoundDescriptionIsALoggedErrorAndASilentClip) {
    struct Row {
        const char* name;
        const char* json;
        const char* error;
    };
    // Each description has one fault that its error text can be tied to: 600 s is over the 120 s
    // limit, for example, and Pitchless gives neither notes nor a frequency.
    const Row rows[] = {
        {"Wave", R"({"kind": "sound", "tones": [{"wave": "buzz", "frequency": 100}]})",
         "unknown wave \"buzz\""},
        {"Note", R"({"kind": "sound", "tones": [{"notes": "C4 H9", "step": 0.1}]})", "unknown note \"H9\""},
        {"Field", R"({"kind": "sound", "tones": [{"wavee": "sine", "frequency": 100}]})", "unknown field"},
        {"Empty", R"({"kind": "sound", "tones": []})", "at least one tone"},
        {"Long", R"({"kind": "sound", "length": 600, "tones": [{"frequency": 100}]})", "at most 120 s"},
        {"Pitchless", R"({"kind": "sound", "tones": [{"wave": "sine"}]})", "needs a \"frequency\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = std::string("Sounds/") + row.name;
        Write(path + ".json", row.json);
        ExpectError(row.error);
        auto* clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isPlaceholder());
        EXPECT_GE(ErrorCount(row.error), 1);
    }
    ExpectError("silent clip stands in");
}

TEST_F(AudioClipLoadingTest, TheGeneratorPlacesPitchBeatsRestsAndWrappedTails) {
    // At 120 beats a minute a step of one beat is 0.5 s, so the notes fill 0 to 0.5 s and 1 to 1.5
    // s with a rest between. With no attack or release they keep their level up to the edges.
    Write("Sounds/Beats.json", R"({"kind": "sound", "tempo": 120, "tones": [
        {"wave": "sine", "notes": "A4 - A4", "step": 1, "attack": 0, "release": 0}]})");
    // The tone runs from 0.9 to 1.2 s in a 1 s sound, so its last 0.2 s wraps round to the start.
    Write("Sounds/Wrapped.json", R"({"kind": "sound", "length": 1, "wrap": true, "tones": [
        {"wave": "square", "frequency": 200, "start": 0.9, "duration": 0.3}]})");
    auto* beats = Resources::Load<AudioClip>("Sounds/Beats");
    ASSERT_NE(beats, nullptr);
    EXPECT_NEAR(beats->length(), 1.5f, 1e-3) << "three steps of half a second at 120 beats per minute";
    // Gives the peak level and the number of zero crossings of the left channel between two times,
    // which must lie inside the clip because samples are read by index.
    auto level = [](const AudioClip& clip, float from, float to) {
        int peak = 0, crossings = 0;
        auto first = static_cast<size_t>(from * AudioClip::kFrequency);
        auto last = static_cast<size_t>(to * AudioClip::kFrequency);
        for (size_t f = first; f < last; ++f) {
            int s = clip.samples()[f * 2];
            peak = std::max(peak, std::abs(s));
            // The first frame has no neighbour inside the window, and at the start of the clip
            // there is none at all.
            if (f > first && (clip.samples()[(f - 1) * 2] < 0) != (s < 0))
                ++crossings;
        }
        return std::pair{peak / 32767.0f, crossings};
    };
    auto [note, crossings] = level(*beats, 0.0f, 0.5f);
    EXPECT_NEAR(note, 0.5f, 0.01f);
    EXPECT_NEAR(crossings, 440, 2) << "A4 crosses zero 880 times a second";
    // This window and the next keep 0.01 s clear of the note edges, so rounding cannot let a note
    // into the rest.
    EXPECT_EQ(level(*beats, 0.51f, 0.99f).first, 0.0f) << "the rest is silent";
    EXPECT_GT(level(*beats, 1.01f, 1.49f).first, 0.4f);

    auto* wrapped = Resources::Load<AudioClip>("Sounds/Wrapped");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NEAR(wrapped->length(), 1.0f, 1e-3);
    EXPECT_GT(level(*wrapped, 0.0f, 0.15f).first, 0.3f) << "the tail past the end comes back at the start";
    // Nothing sounds between the end of the wrapped tail at 0.2 s and the tone's start at 0.9 s.
    EXPECT_EQ(level(*wrapped, 0.25f, 0.85f).first, 0.0f);
}

TEST_F(AudioClipLoadingTest, ALongGeneratedSoundPlaysFromItsKeptFileWithTheSamplesItRendered) {
    // A comment of its own, so the first load renders the sound rather than finding it kept.
    const std::string comment = std::to_string(std::random_device{}());
    auto describe = [&](int seconds) {
        return R"({"kind": "sound", "comment": ")" + comment + R"(", "length": )" + std::to_string(seconds) +
               R"(, "wrap": true, "tones": [{"wave": "saw", "notes": "A3 C4 E4 -", "step": 0.5, "repeat": 40, "lowpass": 2000}]})";
    };
    // The same tones at two lengths: 12 s is long enough to be streamed and 9 s short enough to
    // stay in memory.
    Write("Sounds/Long.json", describe(12));
    Write("Sounds/Short.json", describe(9));
    // Must match the JSON above field by field, as it is rendered directly to give the samples the
    // loaded clip is compared with. The comment is left out because it has no part in the sound.
    SoundDescription sound;
    sound.length = 12;
    sound.wrap = true;
    ToneDescription tone;
    tone.wave = "saw";
    tone.notes = "A3 C4 E4 -";
    tone.step = 0.5f;
    tone.repeat = 40;
    tone.lowpass = 2000;
    sound.tones = {tone};
    std::vector<float> rendered;
    std::string problem;
    ASSERT_TRUE(SoundSynth::Render(sound, rendered, problem)) << problem;
    const std::vector<int16_t> expected = AudioClip::ToPcm16(rendered);

    std::vector<int16_t> shortRendered;
    for (const char* load : {"rendered", "kept"}) {
        SCOPED_TRACE(load);
        // Drops the cached clips, so the second pass has to load again and finds the file kept by
        // the first.
        Resources::UnloadAll();
        auto* clip = Resources::Load<AudioClip>("Sounds/Long");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isStreamed());
        EXPECT_TRUE(clip->samples().empty()) << "nothing of it is held in memory";
        ASSERT_EQ(clip->frames(), static_cast<int>(expected.size()));
        std::vector<int16_t> stereo(expected.size() * 2);
        // Asks for 10 frames more than there are. The buffer has room for exactly the whole clip,
        // so the read must stop at the end.
        ASSERT_EQ(clip->ReadFrames(0, clip->frames() + 10, stereo.data()), clip->frames());
        // The render is mono, so each of its samples must come back in both the left and the right
        // channel.
        for (size_t f = 0; f < expected.size(); ++f)
            ASSERT_TRUE(stereo[f * 2] == expected[f] && stereo[f * 2 + 1] == expected[f]) << "frame " << f;
        EXPECT_EQ(clip->ReadFrames(clip->frames() - 5, 10, stereo.data()), 5) << "the end cuts a read short";
        auto* shorter = Resources::Load<AudioClip>("Sounds/Short");
        ASSERT_NE(shorter, nullptr);
        EXPECT_FALSE(shorter->isStreamed()) << "a short sound stays in memory";
        ASSERT_FALSE(shorter->samples().empty());
        // The first pass stores its samples and the second compares with them, so both loads must
        // give the same sound.
        if (shortRendered.empty())
            shortRendered = shorter->samples();
        else
            EXPECT_TRUE(shorter->samples() == shortRendered)
                << "a short sound reads back the samples it rendered";
    }
}

TEST_F(AudioClipLoadingTest, AStreamFromAMissingOrShortFileIsRefused) {
    const std::filesystem::path path = dataDir / "short.pcm";
    std::ofstream(path, std::ios::binary) << std::string(100, 'x');
    struct Row {
        std::string path;
        uint64_t offset;
        int frames;
        const char* problem;
    };
    // A mono 16-bit frame takes 2 bytes, so 46 frames from offset 10 would end at byte 102, past
    // the 100 bytes of the file.
    const Row rows[] = {{(dataDir / "missing.pcm").string(), 0, 10, "cannot open"},
                        {path.string(), 10, 46, "shorter than the sound"}};
    for (const Row& row : rows) {
        std::string problem;
        EXPECT_EQ(AudioClip::StreamMono(row.path, row.offset, row.frames, problem), nullptr) << row.path;
        EXPECT_NE(problem.find(row.problem), std::string::npos) << problem;
    }
    std::string problem;
    // One frame fewer ends at 10 + 45 * 2 = 100, exactly the end of the file, and is accepted.
    auto exact = AudioClip::StreamMono(path.string(), 10, 45, problem);
    ASSERT_NE(exact, nullptr) << problem;
    EXPECT_NEAR(exact->length(), 45.0f / AudioClip::kFrequency, 1e-7f);
}

}  // namespace
}  // namespace dw::test
