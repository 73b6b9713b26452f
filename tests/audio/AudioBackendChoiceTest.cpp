/*
 * Checks the switch between the null back end, whose recorder lists the sounds it was given, and
 * the SDL mixer. AudioDriverScope sets the SDL driver: a made-up name makes the mixer fail to
 * open, and the dummy driver lets it run without hardware. The mixer test then asks SDL itself how
 * many channels are playing, so it does not rely on the engine's own count.
 */
#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

using AudioBackendChoiceTest = AudioFixture;

TEST_F(AudioBackendChoiceTest, WithoutAnAudioDeviceSoundsGoToTheNullBackEnd) {
    EXPECT_EQ(audio().kind(), AudioBackendKind::Null) << "a headless engine opens no device";

    AudioDriverScope noDevice("no-such-driver");
    EXPECT_FALSE(audio().UseBackend(AudioBackendKind::Mixer));
    EXPECT_EQ(audio().kind(), AudioBackendKind::Null);
    EXPECT_EQ(log->Count(LogLevel::Warning, "sounds go to the null back end"), 1);

    auto click = Tone("click", 0.2f);
    Make("Sound")->AddComponent<AudioSource>()->PlayOneShot(click.get());
    ASSERT_EQ(recorder().history().size(), 1u);
    EXPECT_EQ(recorder().history()[0].clip, "click");
}

TEST_F(AudioBackendChoiceTest, TheMixerPlaysOverlappingOneShotsOnItsOwnChannels) {
    AudioDriverScope dummy("dummy");
    auto click = Tone("click", 2.0f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->PlayOneShot(click.get());  // on the null back end
    if (!audio().UseBackend(AudioBackendKind::Mixer))
        GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    EXPECT_FALSE(source->IsPlaying()) << "switching back ends stops every sound";

    source->SetVolume(0.5f);
    source->PlayOneShot(click.get());
    source->PlayOneShot(click.get());
    // Channel -1 stands for all channels, so this counts every sound the mixer is playing.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(source->PlayingOneShots(), 2);
    // A volume of -1 reads the channel without changing it. Half of MIX_MAX_VOLUME, which is 128,
    // is 64.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(source->IsPlaying());

    // Freeing a clip while the mixer plays it halts its channel before the samples go.
    source->PlayOneShot(click.get());
    click.reset();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // A streamed clip plays once for its length or loops, and freeing it halts its channel too.
    auto streamed = StreamedTwin(*Tone("music", 3.0f), dataDir / "music.pcm");
    ASSERT_NE(streamed, nullptr);
    source->PlayOneShot(streamed.get());
    // The one-shot and the looping source play the same clip on two channels, so freeing it must
    // halt both.
    source->SetClip(streamed.get());
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(source->IsPlaying());
    streamed.reset();
    EXPECT_EQ(Mix_Playing(-1), 0);

    EXPECT_TRUE(audio().UseBackend(AudioBackendKind::Null));
    EXPECT_EQ(audio().kind(), AudioBackendKind::Null);
}

}  // namespace
}  // namespace dw::test
