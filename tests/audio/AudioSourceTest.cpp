/*
 * Drives audio sources through a headless engine and reads the results from the null back end,
 * which records sounds instead of playing them. A source has one main clip, started by Play, and
 * any number of overlapping one-shots beside it. The tests follow both kinds through stopping,
 * volume, pitch, disabling and destruction, comparing the source's own answers with the recorder's
 * list of active sounds.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/audio/AudioTestSupport.h"

namespace dw::test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    auto click = Tone("click", 0.5f);
    auto music = Tone("music", 2.0f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    auto* other = Make("Other")->AddComponent<AudioSource>();

    // Two clicks a few milliseconds apart are two sounds, not one restarted.
    source->PlayOneShot(click.get());
    source->PlayOneShot(click.get());
    other->PlayOneShot(click.get());
    source->SetClip(music.get());
    source->SetLoop(true);
    source->Play();
    // Two clicks and the music on this source plus one click on the other make 4; PlayingOneShots
    // leaves out the main clip and the other source, hence 2.
    EXPECT_EQ(recorder().PlayingCount(), 4);
    EXPECT_EQ(source->PlayingOneShots(), 2);
    RunFrames(6);
    EXPECT_EQ(recorder().PlayingCount(), 4) << "nothing has reached its end after 0.1 s";

    source->Stop();
    EXPECT_EQ(source->PlayingOneShots(), 0);
    EXPECT_FALSE(source->IsPlaying()) << "Stop ends the main clip too";
    ASSERT_EQ(recorder().active().size(), 1u) << "another source's one-shot plays on";
    EXPECT_EQ(recorder().active()[0].clip, "click");
    // The history still holds all four sounds after Stop, while the active list is down to one.
    EXPECT_EQ(recorder().history().size(), 4u);
}

TEST_F(AudioSourceTest, OneShotsEndOnTheirOwnWhileALoopGoesOn) {
    auto click = Tone("click", 0.25f);
    auto music = Tone("music", 0.5f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->SetClip(music.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click.get());
    // The click lasts 0.25 s, so it is still running at 0.2 s and over at 0.3 s. By 1.3 s the 0.5
    // s loop has passed its own length more than twice.
    RunSeconds(0.2);
    EXPECT_EQ(source->PlayingOneShots(), 1);
    RunSeconds(0.1);
    EXPECT_EQ(source->PlayingOneShots(), 0);
    RunSeconds(1.0);
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip outlives its length";

    // Play restarts the main clip without cutting the one-shots short.
    source->PlayOneShot(click.get());
    source->Play();
    EXPECT_EQ(source->PlayingOneShots(), 1);
    // The restarted music and the new click make 2; a Play that stacked a second copy of the music
    // would give 3.
    EXPECT_EQ(recorder().PlayingCount(), 2);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachSoundsAlreadyPlaying) {
    auto click = Tone("click", 1.0f);
    auto music = Tone("music", 1.0f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->SetVolume(0.8f);
    source->SetClip(music.get());
    source->Play();
    source->PlayOneShot(click.get(), 0.5f);
    // Gives -1 for a clip that is not active, which matches no expected volume, so a sound that
    // stopped cannot pass for a muted one.
    auto volumeOf = [&](const std::string& clip) {
        for (const auto& a : recorder().active()) {
            if (a.clip == clip)
                return a.volume;
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.8f);
    // A one-shot's own scale multiplies the source's volume: 0.5 × 0.8 = 0.4 here, and 0.5 × 0.2 =
    // 0.1 after the change. The scale therefore has to outlive the call that started the sound.
    EXPECT_FLOAT_EQ(volumeOf("click"), 0.4f);
    source->SetVolume(0.2f);  // a settings slider moving while sounds play
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.2f);
    EXPECT_FLOAT_EQ(volumeOf("click"), 0.1f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.0f);
    EXPECT_FLOAT_EQ(volumeOf("click"), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "muted sounds keep running silently";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(volumeOf("click"), 0.1f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioSourceTest, ALoopsPitchStaysInRangeAndABrokenFigureKeepsTheLastOne) {
    auto engine = Tone("engine", 1.0f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->SetClip(engine.get());
    source->SetLoop(true);
    source->Play();
    source->SetPitch(1.4f);
    // NaN fails every ordered comparison, so a plain range clamp can let it through; the previous
    // pitch has to stay instead.
    source->SetPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(source->pitch(), 1.4f);
    ASSERT_EQ(recorder().active().size(), 1u);
    EXPECT_FLOAT_EQ(recorder().active()[0].pitch, 1.4f) << "the mixer keeps a rate it can play";
    RunSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingSilencesIt) {
    auto music = Tone("music", 1.0f);
    auto click = Tone("click", 1.0f);
    GameObject* go = Make("Radio");
    // The object is inactive while the source is added, so the clip is in place before activation
    // starts it. Play on awake is not set here, so the test also relies on it being on by default.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(music.get());
    EXPECT_EQ(recorder().PlayingCount(), 0);
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(click.get());
    source->SetEnabled(false);
    EXPECT_EQ(recorder().PlayingCount(), 0) << "a disabled source plays nothing";

    // With this off, enabling the source leaves the main clip silent, and the last count depends
    // on the one-shot alone.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(click.get());
    Object::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(recorder().PlayingCount(), 0) << "destroying the object ends its sounds";
}

TEST_F(AudioSourceTest, ADestroyedClipFallsSilentAndANullOneShotIsAnError) {
    auto click = Tone("click", 1.0f);
    auto* source = Make("Sound")->AddComponent<AudioSource>();
    source->PlayOneShot(click.get());
    // No frame runs between freeing the clip and the checks, so its sounds must end during the
    // destruction itself.
    click.reset();
    EXPECT_EQ(recorder().PlayingCount(), 0);
    EXPECT_FALSE(source->IsPlaying());

    ExpectError("PlayOneShot was called with a null AudioClip");
    source->PlayOneShot(nullptr);
    EXPECT_EQ(ErrorCount("null AudioClip"), 1);
}

}  // namespace
}  // namespace dw::test
