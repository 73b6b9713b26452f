/*
 * Loads the game's sounds by resource path and checks their length, loudness and, for loops, the
 * join between end and start. Everything is measured on the loaded clip, so the checks cover what
 * the game would play. A separate test covers the synthesiser's conversion of note names to
 * frequencies, including names it must refuse.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Resources.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

using SoundContentTest = AudioFixture;

TEST_F(SoundContentTest, EveryGameSoundLoadsAudiblyWithoutClipping) {
    struct Row {
        const char* path;
        // Equal bounds pin an exact length; the 1 ms allowance in the checks absorbs rounding to
        // whole frames.
        float minSeconds, maxSeconds;
        bool loops;
    };
    const Row rows[] = {
        {"Audio/Click", 0.01f, 0.1f, false},
        {"Audio/ErrorBuzz", 0.2f, 0.6f, false},
        {"Audio/CashJingle", 0.2f, 1.0f, false},
        {"Audio/LevelComplete", 1.0f, 4.0f, false},
        {"Audio/ScrollerTick", 0.005f, 0.05f, false},
        {"Audio/ImpactThud", 0.2f, 0.6f, false},
        {"Audio/ImpactKnock", 0.05f, 0.3f, false},
        {"Audio/ImpactCrunch", 0.4f, 1.0f, false},
        {"Audio/GlassBreak", 0.2f, 0.6f, false},
        {"Audio/Clatter", 0.3f, 1.0f, false},
        {"Audio/EngineLoop", 1.0f, 1.0f, true},
        {"Audio/Scrape", 1.0f, 1.0f, true},
        {"Audio/TyreSqueal", 1.0f, 1.0f, true},
        {"Audio/MenuMusic", 76.8f, 76.8f, true},         // 128 beats at 100 per minute
        {"Audio/DrivingMusic", 68.571f, 68.572f, true},  // 160 beats at 140 per minute
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        auto* clip = Resources::Load<AudioClip>(row.path);
        ASSERT_NE(clip, nullptr);
        // A placeholder clip is not null, so the pointer check alone would not notice a missing
        // sound.
        EXPECT_FALSE(clip->isPlaceholder());
        EXPECT_GE(clip->length(), row.minSeconds - 1e-3f);
        EXPECT_LE(clip->length(), row.maxSeconds + 1e-3f);
        EXPECT_GT(clip->Peak(), 0.1f) << "audible";
        EXPECT_LT(clip->Peak(), 0.999f) << "the mix clips";
        if (!row.loops)
            continue;
        // A long loop streams from its file: read it whole here.
        std::vector<int16_t> s(static_cast<size_t>(clip->frames()) * AudioClip::kChannels);
        // A short read would leave zeros at the end of the buffer and falsify the seam check, so
        // the test stops here.
        ASSERT_EQ(clip->ReadFrames(0, clip->frames(), s.data()), clip->frames());
        int largestStep = 0;
        // Steps are taken within the left channel. If the largest is 400, the seam may jump by up
        // to 600.
        for (size_t i = 2; i < s.size(); i += 2)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        // A looping clip may jump where its end meets its start no more than it jumps anyway.
        EXPECT_LE(std::abs(s.front() - s[s.size() - 2]), largestStep * 3 / 2) << "the loop seam clicks";
    }
}

TEST(NoteFrequencyTest, NamesMapToEqualTemperedPitches) {
    struct Row {
        const char* note;
        float hertz;
    };
    // Each semitone multiplies the frequency by 2^(1/12): C#5 lies four above A4, so 440 ×
    // 2^(4/12) = 554.365.
    const Row valid[] = {
        {"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"A0", 27.5f}};
    for (const Row& row : valid) {
        auto f = SoundSynth::NoteFrequency(row.note);
        ASSERT_TRUE(f.has_value()) << row.note;
        EXPECT_NEAR(*f, row.hertz, 0.01f) << row.note;
    }
    // These include a letter beyond G, a missing octave, a two-digit octave and a lower-case
    // letter. Each must give no value rather than a guessed pitch.
    for (const char* bad : {"H4", "A", "A10", "Ab", "a4", "C#", ""})
        EXPECT_FALSE(SoundSynth::NoteFrequency(bad).has_value()) << bad;
}

}  // namespace
}  // namespace dw::test
