/*
 * Tests the resampler that turns a clip into blocks of interleaved stereo at a variable rate.
 * Reset binds it to a clip, SetPitch gives a target rate, and each Read eases towards that rate
 * across its block, so block sizes matter to the results. Sine clips let pitch be measured by
 * counting cycles and clicks by the largest jump between samples. Streamed clips are checked
 * against the same audio held in memory, sample for sample.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/LoopResampler.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

// 0.1 s holding exactly ten cycles of 100 Hz, so the clip loops without a seam.
std::unique_ptr<AudioClip> TenCycles() {
    // The frame just past the end would have phase 2π × 10, the same as frame 0, so wrapping
    // continues the sine.
    std::vector<float> mono(AudioClip::kFrequency / 10);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 100.0 * i / AudioClip::kFrequency));
    return AudioClip::FromMono(mono);
}

// Each block is a separate Read on the same resampler, so position and rate carry over from one to
// the next. Sizes are in frames; the buffer holds kChannels values for each.
std::vector<int16_t> ReadBlocks(LoopResampler& resampler, int blocks, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(blocks * frames * AudioClip::kChannels));
    for (int b = 0; b < blocks; ++b)
        resampler.Read(out.data() + static_cast<size_t>(b * frames * AudioClip::kChannels), frames);
    return out;
}

// Counts cycles in the left channel, one for each step from negative to non-negative. A cycle cut
// off at either end can shift the count by one, which is why callers allow a tolerance.
int RisingCrossings(const std::vector<int16_t>& stereo) {
    int count = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        count += stereo[i - 2] < 0 && stereo[i] >= 0;
    return count;
}

// A click shows up as a jump larger than the slope of the sine allows, so the callers compare this
// with that slope.
int LargestStep(const std::vector<int16_t>& stereo) {
    int largest = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
    return largest;
}

TEST(LoopResamplerTest, AtRateOneItReplaysTheClipAcrossTheSeam) {
    auto clip = TenCycles();
    LoopResampler resampler;
    resampler.Reset(*clip);
    const std::vector<int16_t> out = ReadBlocks(resampler, 11, 1000);  // 2.5 loops in odd blocks
    const std::vector<int16_t>& samples = clip->samples();
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], samples[i % samples.size()]) << "sample " << i;
}

struct RateCase {
    float pitch;
    // The clip's 100 Hz times the rate really used. Pitch 10 expects 400 and pitch 0.01 expects
    // 25, so the limits are rates 4 and 0.25.
    int crossingsPerSecond;
};

class LoopResamplerRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(LoopResamplerRateTest, ThePitchScalesTheFrequencyWithoutAClick) {
    auto clip = TenCycles();
    LoopResampler resampler;
    resampler.Reset(*clip);
    resampler.SetPitch(GetParam().pitch);
    ReadBlocks(resampler, 1, 1024);  // the rate eases in over the first block
    const std::vector<int16_t> second = ReadBlocks(resampler, 43, 1024);  // ~1 s
    EXPECT_NEAR(RisingCrossings(second), GetParam().crossingsPerSecond, 2);
    // A 0.5-amplitude sine moves at most 2π f / rate × 16384 per sample.
    const double rate = 100.0 * GetParam().crossingsPerSecond / 100.0;
    // For 200 crossings at 44100 Hz the slope is about 467 per sample, so the limit comes to about
    // 492. The extra 5% and 2 leave room for interpolation and rounding.
    EXPECT_LE(LargestStep(second), 2.0 * std::numbers::pi * rate / AudioClip::kFrequency * 16384 * 1.05 + 2);
}

INSTANTIATE_TEST_SUITE_P(Rates, LoopResamplerRateTest,
                         ::testing::Values(RateCase{1.0f, 100}, RateCase{2.0f, 200}, RateCase{0.5f, 50},
                                           RateCase{10.0f, 400},   // clamped to the fastest rate
                                           RateCase{0.01f, 25}));  // and the slowest

TEST(LoopResamplerTest, AStepInPitchGlidesAcrossTheNextBlock) {
    auto clip = TenCycles();
    LoopResampler resampler;
    resampler.Reset(*clip);
    ReadBlocks(resampler, 4, 512);
    resampler.SetPitch(3.0f);
    // One block of 4410 frames makes the glide span the whole 0.1 s; smaller blocks would reach
    // rate 3 sooner and hold more cycles.
    const std::vector<int16_t> glide = ReadBlocks(resampler, 1, 4410);
    // Over the glide the rate averages 2, so 0.1 s holds about 20 cycles, not 30 at once.
    EXPECT_NEAR(RisingCrossings(glide), 20, 2);
    // The limit uses 300 Hz, the frequency at the end of the glide, where the sine is steepest.
    EXPECT_LE(LargestStep(glide), 2.0 * std::numbers::pi * 300.0 / AudioClip::kFrequency * 16384 * 1.05 + 2);

    resampler.SetPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(resampler.pitch(), 3.0f) << "a rate that is not a number is ignored";
}

struct StreamCase {
    // Also part of the temporary file's name, so it must be unique among the cases. GoogleTest
    // accepts only letters, digits and underscores in it.
    const char* name;
    int frames;  // against the window's 4096
    bool loop;
    float pitch;
};

class LoopResamplerStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(LoopResamplerStreamTest, AStreamedClipReadsAsItsTwinInMemory) {
    const StreamCase& c = GetParam();
    std::vector<float> mono(static_cast<size_t>(c.frames));
    // The squared index makes the signal irregular, so samples read from a wrong file position
    // differ; a steady sine could match one cycle away.
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.6f * static_cast<float>(std::sin(0.013 * static_cast<double>(i * i % 100003)));
    auto memory = AudioClip::FromMono(mono);
    auto path = std::filesystem::temp_directory_path() / ("dw-stream-" + std::string(c.name) + ".pcm");
    auto streamed = StreamedTwin(*memory, path);
    ASSERT_NE(streamed, nullptr);
    ASSERT_TRUE(streamed->isStreamed());
    EXPECT_EQ(streamed->frames(), memory->frames());
    EXPECT_FLOAT_EQ(streamed->Peak(), memory->Peak());

    LoopResampler fromMemory, fromFile;
    fromMemory.Reset(*memory, c.loop);
    fromFile.Reset(*streamed, c.loop);
    fromMemory.SetPitch(c.pitch);
    fromFile.SetPitch(c.pitch);
    // Odd blocks over three lengths of the clip: every window refill and loop seam is crossed.
    const int blocks = 3 * c.frames / 1000 + 2;
    // The division rounds down and two blocks are added: 1500 frames give 4 + 2 = 6 blocks, or
    // 6000 output frames.
    const std::vector<int16_t> expected = ReadBlocks(fromMemory, blocks, 1000);
    ASSERT_EQ(ReadBlocks(fromFile, blocks, 1000), expected);
    // At rate 1 output frame n is clip frame n, despite the case's pitch of 2. With 9000 frames,
    // index 17998 must still hold the last left sample and everything from 18000 on must be zero.
    if (!c.loop) {
        EXPECT_TRUE(std::all_of(expected.begin() + c.frames * 2, expected.end(), [](int16_t s) {
            return s == 0;
        })) << "a clip read once falls silent at its end, at rate 1 whatever the pitch";
        EXPECT_EQ(expected[static_cast<size_t>(c.frames - 1) * 2],
                  memory->samples()[static_cast<size_t>(c.frames - 1) * 2]);
    }
    // The streamed clip reads from the file, so it is released before the file is removed.
    streamed.reset();
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Streams, LoopResamplerStreamTest,
                         ::testing::Values(StreamCase{"long", 10000, true, 1.0f},
                                           StreamCase{"pitched", 10000, true, 1.7f},
                                           StreamCase{"slow", 5000, true, 0.3f},
                                           StreamCase{"short", 1500, true, 3.0f},  // wraps inside a window
                                           StreamCase{"once", 9000, false, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
