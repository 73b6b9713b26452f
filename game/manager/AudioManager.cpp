/*
 * Plays the interface's effects and the music through two sources set in content, and keeps their
 * mute and volume in step with the player's settings. Methods fetch a source through SoundSource
 * or MusicSource, so an unset one costs an error line and the request, not a crash. Sound mute and
 * volume also go into the shared KitSettings for the vehicles' own sounds; music has no such copy.
 * The settings manager is cached in InternalInit and its volumes are read in Start.
 */
#include "game/manager/AudioManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/manager/GameSettingsManager.h"

namespace Velmora::Dentwork::Manager {

namespace {

// The live source behind `source`; a source missing from the scene is logged instead of crashing
// the caller, which is usually a button handler.
dw::AudioSource* LiveSource(const dw::Ref<dw::AudioSource>& source, const char* field,
                            const char* operation) {
    dw::AudioSource* live = source.Get();
    if (!live)
        dw::Debug::LogError(std::string("#Tegrin AudioManager::") + operation + ": " + field + " is not set");
    return live;
}

}  // namespace

dw::AudioSource* AudioManager::SoundSource(const char* operation) const {
    // The literal matches the name under which Reflect exposes the field, so the error line points
    // at the slot to fill in content.
    return LiveSource(SoundAdSource, "SoundAdSource", operation);
}

dw::AudioSource* AudioManager::MusicSource(const char* operation) const {
    return LiveSource(MusicAdSource, "MusicAdSource", operation);
}

void AudioManager::InternalInit() {
    gameSettingsManager = GameSettingsManager::Instance();
}

void AudioManager::Start() {
    InitializeAudioSource();
}

void AudioManager::PlayButtonClickSound() {
    if (dw::AudioSource* sound = SoundSource("PlayButtonClickSound"))
        sound->PlayOneShot(ButtonClickEffect.Get());
}

void AudioManager::PlayAlertPanel_Error_Sound() {
    if (dw::AudioSource* sound = SoundSource("PlayAlertPanel_Error_Sound"))
        sound->PlayOneShot(Alert_Error_Sound.Get());
}

void AudioManager::PlayLevelCompleteSound() {
    if (dw::AudioSource* sound = SoundSource("PlayLevelCompleteSound"))
        sound->PlayOneShot(LevelCompleteSoundEffect.Get());
}

void AudioManager::PlayScrollerSound() {
    if (dw::AudioSource* sound = SoundSource("PlayScrollerSound"))
        sound->PlayOneShot(ScrollerEffect.Get());
}

void AudioManager::PlayCashAddSound() {
    if (dw::AudioSource* sound = SoundSource("PlayCashAddSound"))
        sound->PlayOneShot(CashSoundEffect.Get());
}

void AudioManager::PlaySoundClip(dw::AudioClip* clip) {
    if (dw::AudioSource* sound = SoundSource("PlaySoundClip"))
        sound->PlayOneShot(clip);
}

// Cash, coin and clip effects share one source, so this also cuts off a button click or fanfare
// that is still sounding.
void AudioManager::StopCashAddSound() {
    if (dw::AudioSource* sound = SoundSource("StopCashAddSound"))
        sound->Stop();
}

void AudioManager::StopCoinAddSound() {
    if (dw::AudioSource* sound = SoundSource("StopCoinAddSound"))
        sound->Stop();
}

void AudioManager::StopSoundClip() {
    if (dw::AudioSource* sound = SoundSource("StopSoundClip"))
        sound->Stop();
}

void AudioManager::PlayMainMusicBg() {
    if (dw::AudioSource* music = MusicSource("PlayMainMusicBg")) {
        // The clip goes in before Play, which plays whatever the source holds. It stays there
        // afterwards, so a later PlayMusicClip() without arguments plays this same track.
        music->SetClip(MainMusicBg.Get());
        music->Play();
    }
}

void AudioManager::PlayGamePlayMusicBg() {
    if (dw::AudioSource* music = MusicSource("PlayGamePlayMusicBg")) {
        music->SetClip(GamePlayMusicBg.Get());
        music->Play();
    }
}

void AudioManager::PlayMusicClip() {
    if (dw::AudioSource* music = MusicSource("PlayMusicClip"))
        music->Play();
}

void AudioManager::PlayMusicClip(dw::AudioClip* clip) {
    // As a one-shot, `clip` leaves the track set by SetClip in place.
    if (dw::AudioSource* music = MusicSource("PlayMusicClip"))
        music->PlayOneShot(clip);
}

void AudioManager::StopMusicClip() {
    if (dw::AudioSource* music = MusicSource("StopMusicClip"))
        music->Stop();
}

void AudioManager::MuteSoundAudioSource(bool isMute) {
    // The vehicles' engines and crashes play on sources of their own and follow the same switch.
    dw::KitSettings::Instance().soundMuted = isMute;
    // KitSettings is already written here, so the vehicles follow the switch even when the sound
    // source is unset.
    if (dw::AudioSource* sound = SoundSource("MuteSoundAudioSource"))
        sound->SetMute(isMute);
}

void AudioManager::MuteMusicAudioSource(bool isMute) {
    if (dw::AudioSource* music = MusicSource("MuteMusicAudioSource"))
        music->SetMute(isMute);
}

void AudioManager::MuteAllAudioSources(bool isMute) {
    MuteMusicAudioSource(isMute);
    MuteSoundAudioSource(isMute);
}

void AudioManager::SetSoundAudioSourceVolume(float volume) {
    dw::KitSettings::Instance().soundVolume = volume;
    if (dw::AudioSource* sound = SoundSource("SetSoundAudioSourceVolume"))
        sound->SetVolume(volume);
}

void AudioManager::SetMusicAudioSourceVolume(float volume) {
    if (dw::AudioSource* music = MusicSource("SetMusicAudioSourceVolume"))
        music->SetVolume(volume);
}

void AudioManager::InitializeAudioSource() {
    // Start relies on the handle cached in InternalInit. Going through the two setters, rather
    // than the sources directly, also carries the saved sound volume into KitSettings: a saved 0.3
    // reaches both the sound source and the vehicles.
    GameSettingsManager* settings = gameSettingsManager.Get();
    if (!settings) {
        dw::Debug::LogError(
            "#Tegrin AudioManager: no GameSettingsManager in the scene; the sources keep their volumes");
        return;
    }
    SetMusicAudioSourceVolume(settings->MusicVolume());
    SetSoundAudioSourceVolume(settings->SoundVolume());
}

}  // namespace Velmora::Dentwork::Manager
