/*
 * Checks how an engine loop follows speed, throttle, settings and pauses. One test calls the pure
 * level calculation on a bare component; the others drive the fixture's car and read what reached
 * the null audio back end. A change to the car, the settings or the time scale is followed by at
 * least one frame before the voice is read, because the component passes it on while frames run.
 * Settings and time scale are shared by the whole process, so the fixture resets them after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/vehiclekit/EngineSound.h"
#include "engine/vehiclekit/KitSettings.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

class EngineSoundTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        // The fixture owns the clip and the component holds a bare pointer to it, so the clip must
        // outlive its use there.
        loop = AudioClip::FromMono(std::vector<float>(AudioClip::kFrequency / 2, 0.25f));
        // Voice() finds the loop by this name; the two must stay the same.
        loop->SetName("engine");
        sound = car->AddComponent<EngineSound>();
        sound->clip = loop.get();
    }
    void TearDown() override {
        KitSettings::Instance().Reset();
        Time::SetTimeScale(1.0f);
        CarFixture::TearDown();
    }
    /// The engine's voice on the null back end, or null when it is quiet.
    const NullAudioBackend::Active* Voice() {
        // The match is copied into a member, so the pointer does not depend on the back end's
        // list, but the next call that finds the loop overwrites what it points to. Keep a value,
        // not the pointer, to compare two moments.
        for (const auto& a : AudioSystem::Current()->nullBackend()->active()) {
            if (a.clip == "engine")
                voice = a;
            if (a.clip == "engine")
                return &voice;
        }
        return nullptr;
    }
    std::unique_ptr<AudioClip> loop;
    EngineSound* sound = nullptr;
    NullAudioBackend::Active voice{};
};

TEST(EngineSoundTargetTest, PitchAndVolumeRiseWithSpeedAndThrottleAndStayBounded) {
    EngineSound sound;
    // The last speed lies beyond the top speed of 160 and the last throttle beyond 1, so the
    // bounds are tried with excessive input too.
    const float speeds[] = {0, 10, 40, 80, 160, 400};
    const float throttles[] = {0, 0.3f, 1, 5};
    for (size_t s = 0; s < std::size(speeds); ++s) {
        for (size_t t = 0; t < std::size(throttles); ++t) {
            const EngineSound::Level at = sound.Target(speeds[s], 160, throttles[t]);
            EXPECT_GE(at.pitch, AudioBackend::kMinPitch);
            EXPECT_LE(at.pitch, sound.topPitch + sound.throttlePitch);
            EXPECT_GE(at.volume, 0.0f);
            EXPECT_LE(at.volume, 1.0f);
            // Comparing each entry with its neighbour is enough to show that the whole row never
            // falls; equal values are allowed where the level has reached its limit.
            if (s > 0) {
                const EngineSound::Level slower = sound.Target(speeds[s - 1], 160, throttles[t]);
                EXPECT_GE(at.pitch, slower.pitch) << speeds[s] << " km/h";
                EXPECT_GE(at.volume, slower.volume) << speeds[s] << " km/h";
            }
            if (t > 0) {
                const EngineSound::Level less = sound.Target(speeds[s], 160, throttles[t - 1]);
                EXPECT_GE(at.pitch, less.pitch) << throttles[t];
                EXPECT_GE(at.volume, less.volume) << throttles[t];
            }
        }
    }
    EXPECT_EQ(sound.Target(-50, 160, 0).pitch, sound.Target(50, 160, 0).pitch) << "reversing revs too";
    // NaN speed and throttle with a top speed of 0 must still give the idle pitch, not NaN.
    EXPECT_FLOAT_EQ(sound.Target(std::nanf(""), 0, std::nanf("")).pitch, sound.idlePitch);
    // Tuning values far too high show that the result is limited by the back end's range and not
    // just by the component's own fields.
    sound.topPitch = 50.0f;
    sound.topVolume = 7.0f;
    EXPECT_LE(sound.Target(400, 160, 1).pitch, AudioBackend::kMaxPitch);
    EXPECT_LE(sound.Target(400, 160, 1).volume, 1.0f);
}

TEST_F(EngineSoundTest, ThePitchClimbsAsTheCarSpeedsUpAndTheSettingsScaleTheVolume) {
    RunSeconds(0.5);
    ASSERT_NE(Voice(), nullptr) << "the loop plays while the driver has control";
    EXPECT_TRUE(Voice()->loop);
    EXPECT_NEAR(Voice()->pitch, sound->idlePitch, 0.05f);

    controller->SetInputOverride({.gas = 1.0f});
    float last = Voice()->pitch;
    for (int i = 0; i < 6; ++i) {
        RunSeconds(0.5);
        EXPECT_GE(Voice()->pitch, last - 1e-4f) << "after " << (i + 1) * 0.5 << " s of full throttle";
        last = Voice()->pitch;
    }
    EXPECT_GT(controller->speed(), 30.0f);
    EXPECT_GT(last, sound->idlePitch + sound->throttlePitch + 0.1f)
        << "speed raises it beyond the throttle's share";
    const float full = Voice()->volume;
    // level() holds the volume before the settings are applied: it equals the voice here, and the
    // voice is half of it once the slider is at 0.5.
    EXPECT_NEAR(full, sound->level().volume, 1e-5f);

    // The sound slider and switch reach the loop while it plays.
    KitSettings::Instance().soundVolume = 0.5f;
    RunFrames(1);
    EXPECT_NEAR(Voice()->volume, sound->level().volume * 0.5f, 1e-5f);
    KitSettings::Instance().soundMuted = true;
    RunFrames(1);
    // Muting keeps the voice active at volume 0, whereas losing control removes it from the active
    // list.
    EXPECT_EQ(Voice()->volume, 0.0f);
}

TEST_F(EngineSoundTest, ItFallsQuietWhenControlIsTakenOrTimeStopsAndComesBack) {
    RunFrames(2);
    ASSERT_TRUE(sound->IsPlaying());
    controller->SetControlEnabled(false);  // the run ended or paused
    RunFrames(1);
    EXPECT_EQ(Voice(), nullptr);
    controller->SetControlEnabled(true);
    RunFrames(1);
    EXPECT_NE(Voice(), nullptr);
    Time::SetTimeScale(0.0f);  // a replay or a pause that stops time
    RunFrames(1);
    EXPECT_EQ(Voice(), nullptr);
    Time::SetTimeScale(1.0f);
    RunFrames(1);
    EXPECT_NE(Voice(), nullptr);
    // No frame runs before the next check, so disabling has to stop the voice at once.
    sound->SetEnabled(false);
    EXPECT_EQ(Voice(), nullptr);
    // The three starts are the first one, the return of control and the return of time; disabling
    // adds none.
    EXPECT_EQ(AudioSystem::Current()->nullBackend()->history().size(), 3u)
        << "one start each time it came back";
}

}  // namespace
}  // namespace dw::test
