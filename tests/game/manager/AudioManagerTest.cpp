/*
 * Drives the audio manager in the opened main menu and checks what can be heard from its two
 * sources, one for music and one for effects. The tests call a play, stop, mute or volume
 * operation, then read the outcome back through Heard, which yields one volume per sounding
 * instance of a clip and is empty when the clip is silent. Tables of cases run against one scene
 * without reopening it, so state left by one case reaches the next unless the loop clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "tests/game/manager/MainMenuServicesFixture.h"

namespace Velmora::Dentwork::Manager {
namespace {

using Fixture = test::MainMenuServicesFixture;

// The shipped defaults give the sound source 0.8 and the music source 0.5.
constexpr float kDefaultSound = 0.8f;
// Differs from the sound default, so an expected volume also tells which source a clip went
// through.
constexpr float kDefaultMusic = 0.5f;

class AudioManagerTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenMainMenu();
        RunFrames(1);
        // A fatal failure during set-up keeps the test body from running, so the tests can use
        // these three pointers unchecked.
        ASSERT_NE(Audio(), nullptr);
        ASSERT_NE(Music(), nullptr);
        ASSERT_NE(Sound(), nullptr);
    }
};

TEST_F(AudioManagerTest, EveryEffectIsAOneShotOfItsClipThatOverlapsTheOthers) {
    struct Case {
        const char* operation;
        std::function<void(AudioManager&)> play;
        const char* clip;
    };
    auto* jingle = dw::Resources::Load<dw::AudioClip>("Audio/ImpactThud");
    const std::vector<Case> cases = {
        {"PlayButtonClickSound", [](AudioManager& a) { a.PlayButtonClickSound(); }, "Audio/Click"},
        {"PlayAlertPanel_Error_Sound", [](AudioManager& a) { a.PlayAlertPanel_Error_Sound(); },
         "Audio/ErrorBuzz"},
        {"PlayLevelCompleteSound", [](AudioManager& a) { a.PlayLevelCompleteSound(); },
         "Audio/LevelComplete"},
        {"PlayScrollerSound", [](AudioManager& a) { a.PlayScrollerSound(); }, "Audio/ScrollerTick"},
        {"PlayCashAddSound", [](AudioManager& a) { a.PlayCashAddSound(); }, "Audio/CashJingle"},
        {"PlaySoundClip", [jingle](AudioManager& a) { a.PlaySoundClip(jingle); }, "Audio/ImpactThud"},
    };
    // Nothing is stopped between cases, so the count climbs from 1 to 6 over the table.
    int playing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        c.play(*Audio());
        ++playing;
        EXPECT_EQ(Sound()->PlayingOneShots(), playing) << "the earlier effects keep playing";
        // A one-element vector checks two things: the clip sounds exactly once, and at the sound
        // source's volume.
        EXPECT_EQ(Heard(c.clip), std::vector<float>{kDefaultSound});
    }
    EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{kDefaultMusic}) << "effects leave the music alone";
    EXPECT_EQ(Music()->PlayingOneShots(), 0);
}

TEST_F(AudioManagerTest, TwoClicksMillisecondsApartAreTwoOverlappingSounds) {
    Audio()->PlayButtonClickSound();
    // Lets 3 ms of game time pass; a click that restarted the source would leave one sound instead
    // of two.
    engine->RunFrame(0.003);
    Audio()->PlayButtonClickSound();
    EXPECT_EQ(Heard("Audio/Click").size(), 2u);
    EXPECT_EQ(Sound()->PlayingOneShots(), 2);
}

// The stops act on the whole sound source, not just the clip in their name: StopCashAddSound also
// ends the level-complete sound and the click.
TEST_F(AudioManagerTest, EachStopSilencesEveryEffectStillPlayingButNotTheMusic) {
    struct Case {
        const char* operation;
        void (AudioManager::*stop)();
    };
    const Case cases[] = {
        {"StopCashAddSound", &AudioManager::StopCashAddSound},
        {"StopCoinAddSound", &AudioManager::StopCoinAddSound},
        {"StopSoundClip", &AudioManager::StopSoundClip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Audio()->PlayCashAddSound();
        Audio()->PlayLevelCompleteSound();
        Audio()->PlayButtonClickSound();
        // Makes the later zero meaningful, and shows that the previous case left nothing playing.
        ASSERT_EQ(Sound()->PlayingOneShots(), 3);
        (Audio()->*c.stop)();
        EXPECT_EQ(Sound()->PlayingOneShots(), 0);
        EXPECT_TRUE(Heard("Audio/CashJingle").empty());
        EXPECT_TRUE(Heard("Audio/LevelComplete").empty());
        EXPECT_TRUE(Heard("Audio/Click").empty());
        EXPECT_EQ(Heard("Audio/MenuMusic").size(), 1u);
        Audio()->PlayButtonClickSound();
        EXPECT_EQ(Sound()->PlayingOneShots(), 1) << "the source plays again after a stop";
        // Ends the extra click; otherwise the next case would count 4 effects instead of 3.
        Audio()->StopSoundClip();
    }
}

TEST_F(AudioManagerTest, MusicTracksReplaceEachOtherAndStopLeavesTheEffects) {
    EXPECT_EQ(Heard("Audio/MenuMusic").size(), 1u) << "content starts the menu music";
    Audio()->PlayGamePlayMusicBg();
    EXPECT_EQ(Music()->clip()->name(), "Audio/DrivingMusic");
    EXPECT_TRUE(Heard("Audio/MenuMusic").empty());
    EXPECT_EQ(Heard("Audio/DrivingMusic"), std::vector<float>{kDefaultMusic});

    Audio()->PlayMainMusicBg();
    EXPECT_EQ(Music()->clip()->name(), "Audio/MenuMusic");
    EXPECT_TRUE(Heard("Audio/DrivingMusic").empty());
    EXPECT_EQ(Heard("Audio/MenuMusic").size(), 1u);

    // A one-shot on the music source plays over its track.
    Audio()->PlayMusicClip(dw::Resources::Load<dw::AudioClip>("Audio/LevelComplete"));
    // Heard at 0.5, not the 0.8 the same clip gets as an effect.
    EXPECT_EQ(Heard("Audio/LevelComplete"), std::vector<float>{kDefaultMusic});
    EXPECT_EQ(Heard("Audio/MenuMusic").size(), 1u);

    // Started before the stop so that there is an effect for it to spare.
    Audio()->PlayButtonClickSound();
    Audio()->StopMusicClip();
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_TRUE(Heard("Audio/LevelComplete").empty());
    EXPECT_EQ(Heard("Audio/Click").size(), 1u) << "stopping the music leaves the effects playing";

    // Without an argument it replays the track still assigned to the source, so a stop must not
    // clear the clip.
    Audio()->PlayMusicClip();
    EXPECT_EQ(Heard("Audio/MenuMusic").size(), 1u) << "the current track starts again";
}

TEST_F(AudioManagerTest, MutingSilencesItsSourcesAtOnceAndUnmutingRestoresTheirVolumes) {
    struct Case {
        const char* operation;
        void (AudioManager::*mute)(bool);
        bool musicMuted;
        bool soundMuted;
    };
    const Case cases[] = {
        {"MuteSoundAudioSource", &AudioManager::MuteSoundAudioSource, false, true},
        {"MuteMusicAudioSource", &AudioManager::MuteMusicAudioSource, true, false},
        {"MuteAllAudioSources", &AudioManager::MuteAllAudioSources, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // One effect starts before muting and one after, covering both sounds already playing and
        // sounds begun in silence.
        Audio()->PlayCashAddSound();
        (Audio()->*c.mute)(true);
        Audio()->PlayButtonClickSound();  // started while muted
        // A muted clip goes on playing at volume 0, so the expected list is {0}, not an empty one.
        const float music = c.musicMuted ? 0.0f : kDefaultMusic;
        const float sound = c.soundMuted ? 0.0f : kDefaultSound;
        EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{music});
        EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{sound});
        EXPECT_EQ(Heard("Audio/Click"), std::vector<float>{sound});
        EXPECT_EQ(Music()->mute(), c.musicMuted);
        EXPECT_EQ(Sound()->mute(), c.soundMuted);

        (Audio()->*c.mute)(false);
        EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{kDefaultMusic});
        EXPECT_EQ(Heard("Audio/Click"), std::vector<float>{kDefaultSound});
        // Otherwise the next case would hear two jingles where one is expected.
        Audio()->StopSoundClip();
    }
}

TEST_F(AudioManagerTest, VolumeSettersAreHeardAtOnceAndStayWithinZeroToOne) {
    struct Case {
        float requested;
        float heard;
    };
    // Out-of-range requests are clamped: 1.5 is heard as 1 and -0.2 as 0.
    const Case cases[] = {{0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    // This single jingle plays through all the cases, so volume changes must reach a sound already
    // under way.
    Audio()->PlayCashAddSound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        Audio()->SetMusicAudioSourceVolume(c.requested);
        EXPECT_EQ(Heard("Audio/MenuMusic"), std::vector<float>{c.heard});
        EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{kDefaultSound})
            << "the other source keeps its volume";
        Audio()->SetSoundAudioSourceVolume(c.requested);
        EXPECT_EQ(Heard("Audio/CashJingle"), std::vector<float>{c.heard});
        // The next case expects the jingle at its default while the music changes. The music
        // volume needs no reset because each case sets it first.
        Audio()->SetSoundAudioSourceVolume(kDefaultSound);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Manager
