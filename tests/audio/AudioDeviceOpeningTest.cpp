/*
 * Checks which back end a windowed engine ends up with under a given SDL audio driver name, and
 * that a sound started before the first frame survives the opening. Each case pairs a driver with
 * the back end kind and the log line expected from it. The fixture sets the driver name before the
 * base set-up runs and restores the old value only after the base tear-down.
 */
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

// A windowed engine (on the offscreen video driver) whose audio device opens on a worker thread.
struct DeviceCase {
    const char* driver;
    AudioBackendKind kind;
    LogLevel level;
    const char* line;
};

class AudioDeviceOpeningTest : public AudioFixture, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override {
        driver_.emplace(GetParam().driver);
        AudioFixture::SetUp();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        driver_.reset();
    }
    EngineConfig MakeConfig() override {
        EngineConfig config = AudioFixture::MakeConfig();
        // A headless engine plays through the null back end, so the mixer case could not pass
        // without this.
        config.headless = false;
        return config;
    }

private:
    std::optional<AudioDriverScope> driver_;
};

TEST_P(AudioDeviceOpeningTest, ASoundStartedBeforeTheFirstFramePlaysOnWhatTheOpeningGave) {
    auto click = Tone("click", 0.5f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->PlayOneShot(click.get());
    EXPECT_EQ(audio().kind(), GetParam().kind);
    EXPECT_TRUE(source->IsPlaying()) << "the sound waited for the device instead of being lost";
    EXPECT_EQ(log->Count(GetParam().level, GetParam().line), 1);
    RunFrames(2);
    EXPECT_EQ(audio().kind(), GetParam().kind);
}

// SDL's dummy driver discards its output, so the mixer case needs no sound card.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceOpeningTest,
                         ::testing::Values(DeviceCase{"dummy", AudioBackendKind::Mixer, LogLevel::Info,
                                                      "Audio: mixer open on the \"dummy\" driver"},
                                           DeviceCase{"no-such-driver", AudioBackendKind::Null,
                                                      LogLevel::Warning, "sounds go to the null back end"}));

}  // namespace
}  // namespace dw::test
