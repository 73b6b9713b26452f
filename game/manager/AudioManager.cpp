#include "game/manager/AudioManager.h"

#include "game/generic/Pending.h"
#include "game/manager/GameSettingsManager.h"

namespace Velmora::Dentwork::Manager {

void AudioManager::Start() {
    DENTWORK_PENDING("AudioManager::Start");
}

void AudioManager::InternalInit() {
    DENTWORK_PENDING("AudioManager::InternalInit");
}

void AudioManager::PlayButtonClickSound() {
    DENTWORK_PENDING("AudioManager::PlayButtonClickSound");
}

void AudioManager::PlayAlertPanel_Error_Sound() {
    DENTWORK_PENDING("AudioManager::PlayAlertPanel_Error_Sound");
}

void AudioManager::PlayLevelCompleteSound() {
    DENTWORK_PENDING("AudioManager::PlayLevelCompleteSound");
}

void AudioManager::PlayScrollerSound() {
    DENTWORK_PENDING("AudioManager::PlayScrollerSound");
}

void AudioManager::PlayCashAddSound() {
    DENTWORK_PENDING("AudioManager::PlayCashAddSound");
}

void AudioManager::PlaySoundClip(dw::AudioClip*) {
    DENTWORK_PENDING("AudioManager::PlaySoundClip");
}

void AudioManager::StopCashAddSound() {
    DENTWORK_PENDING("AudioManager::StopCashAddSound");
}

void AudioManager::StopCoinAddSound() {
    DENTWORK_PENDING("AudioManager::StopCoinAddSound");
}

void AudioManager::StopSoundClip() {
    DENTWORK_PENDING("AudioManager::StopSoundClip");
}

void AudioManager::PlayMainMusicBg() {
    DENTWORK_PENDING("AudioManager::PlayMainMusicBg");
}

void AudioManager::PlayGamePlayMusicBg() {
    DENTWORK_PENDING("AudioManager::PlayGamePlayMusicBg");
}

void AudioManager::PlayMusicClip() {
    DENTWORK_PENDING("AudioManager::PlayMusicClip");
}

void AudioManager::PlayMusicClip(dw::AudioClip*) {
    DENTWORK_PENDING("AudioManager::PlayMusicClip");
}

void AudioManager::StopMusicClip() {
    DENTWORK_PENDING("AudioManager::StopMusicClip");
}

void AudioManager::MuteSoundAudioSource(bool) {
    DENTWORK_PENDING("AudioManager::MuteSoundAudioSource");
}

void AudioManager::MuteMusicAudioSource(bool) {
    DENTWORK_PENDING("AudioManager::MuteMusicAudioSource");
}

void AudioManager::MuteAllAudioSources(bool) {
    DENTWORK_PENDING("AudioManager::MuteAllAudioSources");
}

void AudioManager::SetSoundAudioSourceVolume(float) {
    DENTWORK_PENDING("AudioManager::SetSoundAudioSourceVolume");
}

void AudioManager::SetMusicAudioSourceVolume(float) {
    DENTWORK_PENDING("AudioManager::SetMusicAudioSourceVolume");
}

void AudioManager::InitializeAudioSource() {
    DENTWORK_PENDING("AudioManager::InitializeAudioSource");
}

}  // namespace Velmora::Dentwork::Manager
