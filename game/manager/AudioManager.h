#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/generic/ManagerHandle.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Manager {

class GameSettingsManager;

/// Owns the music and sound-effect sources and the interface's clips. Effects are one-shots on the
/// sound source, so they overlap; the music is the music source's clip.
class AudioManager : public Generic::Singleton<AudioManager> {
public:
    /// Applies the saved volumes to the sources.
    void Start() override;

    /// One-shot of the button click.
    void PlayButtonClickSound();
    /// One-shot of the alert error.
    void PlayAlertPanel_Error_Sound();
    /// One-shot of the level-complete fanfare.
    void PlayLevelCompleteSound();
    /// One-shot of the carousel tick.
    void PlayScrollerSound();
    /// One-shot of the cash sound.
    void PlayCashAddSound();
    /// One-shot of `clip` on the sound source.
    void PlaySoundClip(dw::AudioClip* clip);
    /// Stops the sound source and all its one-shots.
    void StopCashAddSound();
    /// Stops the sound source and all its one-shots.
    void StopCoinAddSound();
    /// Stops the sound source and all its one-shots.
    void StopSoundClip();
    /// Makes the menu music the music source's clip and plays it.
    void PlayMainMusicBg();
    /// Makes the driving music the music source's clip and plays it.
    void PlayGamePlayMusicBg();
    /// Plays the music source's current clip.
    void PlayMusicClip();
    /// One-shot of `clip` on the music source.
    void PlayMusicClip(dw::AudioClip* clip);
    /// Stops the music source.
    void StopMusicClip();
    /// Mutes or unmutes the sound source and the vehicles' own sounds.
    void MuteSoundAudioSource(bool isMute);
    /// Mutes or unmutes the music source.
    void MuteMusicAudioSource(bool isMute);
    /// Mutes or unmutes the music source, then the sound source.
    void MuteAllAudioSources(bool isMute);
    /// Sets the volume of the sound source and of the vehicles' own sounds, 0 to 1.
    void SetSoundAudioSourceVolume(float volume);
    /// Sets the music source's volume, 0 to 1.
    void SetMusicAudioSourceVolume(float volume);
    /// Sets both sources' volumes from the settings manager.
    void InitializeAudioSource();

    template <class V>
    void Reflect(V& v) {
        Singleton<AudioManager>::Reflect(v);
        v("Alert_Error_Sound", Alert_Error_Sound);
        v("CashSoundEffect", CashSoundEffect);
        v("ButtonClickEffect", ButtonClickEffect);
        v("ScrollerEffect", ScrollerEffect);
        v("LevelCompleteSoundEffect", LevelCompleteSoundEffect);
        v("MainMusicBg", MainMusicBg);
        v("GamePlayMusicBg", GamePlayMusicBg);
        v("MusicAdSource", MusicAdSource);
        v("SoundAdSource", SoundAdSource);
    }

protected:
    /// Caches the settings manager.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// The sound source, or null with an error line naming `operation` when content left it unset.
    dw::AudioSource* SoundSource(const char* operation) const;
    /// The music source, or null with an error line naming `operation` when content left it unset.
    dw::AudioSource* MusicSource(const char* operation) const;

    /// Played when an alert says no (content).
    dw::Ref<dw::AudioClip> Alert_Error_Sound;
    /// The cash sound (content).
    dw::Ref<dw::AudioClip> CashSoundEffect;
    /// The button click (content).
    dw::Ref<dw::AudioClip> ButtonClickEffect;
    /// Played when the vehicle carousel comes to rest (content).
    dw::Ref<dw::AudioClip> ScrollerEffect;
    /// The level-complete fanfare (content).
    dw::Ref<dw::AudioClip> LevelCompleteSoundEffect;
    /// Menu music (content).
    dw::Ref<dw::AudioClip> MainMusicBg;
    /// Driving music (content).
    dw::Ref<dw::AudioClip> GamePlayMusicBg;
    /// The music source (content).
    dw::Ref<dw::AudioSource> MusicAdSource;
    /// The sound-effect source (content).
    dw::Ref<dw::AudioSource> SoundAdSource;
    /// The settings manager, cached at initialisation.
    Generic::ManagerHandle<GameSettingsManager> gameSettingsManager;
};

}  // namespace Velmora::Dentwork::Manager
