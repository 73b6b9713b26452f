/*
 * Keeps the working copy of the player's settings between the saved record and the systems that
 * use them. InternalInit caches the managers that OnEnable and the setters need, OnEnable fills
 * the fields from the record, and ApplyChanges writes them back. Volume and slow-motion changes
 * take effect at once, but outlast a reload only after ApplyChanges.
 */
#include "game/manager/GameSettingsManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/gamedata/ControlsData.h"
#include "game/manager/AudioManager.h"

namespace Velmora::Dentwork::Manager {

namespace {

// The player record behind `manager`, or null with an error line naming `operation`.
PlayerData::GameData* PlayerRecord(PlayerData::GameDataManager* manager, const char* operation) {
    // One check covers both a missing manager and a manager without a record.
    PlayerData::GameData* data = manager ? manager->GetGameData() : nullptr;
    if (!data)
        dw::Debug::LogError(std::string("#Tegrin GameSettingsManager::") + operation +
                            ": no player data manager in the scene; the settings stay in memory only");
    return data;
}

}  // namespace

void GameSettingsManager::InternalInit() {
    gameDataManager = PlayerData::GameDataManager::Instance();
    audioManager = AudioManager::Instance();
    // The player data manager has made the save folder by now; the controls have their own file.
    PlayerData::ControlsData::Load().ApplyToKit();
}

void GameSettingsManager::OnEnable() {
    // The sources hear these volumes on the audio manager's first frame, not here.
    const PlayerData::GameData* data = PlayerRecord(gameDataManager.Get(), "OnEnable");
    // Without a record the fields keep what they hold, at first the header's defaults such as 0.5
    // for both volumes.
    if (!data)
        return;
    soundVolume = data->soundVolume;
    musicVolume = data->musicVolume;
    isNotificaiton = data->isPushNotification;
    isViberation = data->isViberation;
    // Uses the setter, not the field, so that KitSettings receives the loaded value too.
    SetIsSlowMotion(data->isSlowMotion);
}

void GameSettingsManager::SetIsSlowMotion(bool value) {
    isSlowMotion = value;
    dw::KitSettings::Instance().slowMotion = value;
}

AudioManager* GameSettingsManager::LiveAudioManager(const char* operation) const {
    AudioManager* audio = audioManager.Get();
    if (!audio)
        dw::Debug::LogError(std::string("#Tegrin GameSettingsManager::") + operation +
                            ": no audio manager in the scene; the volume is kept but not heard");
    return audio;
}

void GameSettingsManager::ChangeSoundVolume(float value) {
    // Stored before the audio manager is looked up, so ApplyChanges can still save the value when
    // nothing can play it.
    soundVolume = value;
    if (AudioManager* audio = LiveAudioManager("ChangeSoundVolume"))
        audio->SetSoundAudioSourceVolume(value);
}

void GameSettingsManager::ChangeMusicVolume(float value) {
    musicVolume = value;
    if (AudioManager* audio = LiveAudioManager("ChangeMusicVolume"))
        audio->SetMusicAudioSourceVolume(value);
}

void GameSettingsManager::ApplyChanges() {
    PlayerData::GameData* data = PlayerRecord(gameDataManager.Get(), "ApplyChanges");
    if (!data)
        return;
    data->soundVolume = soundVolume;
    data->musicVolume = musicVolume;
    data->isPushNotification = isNotificaiton;
    data->isViberation = isViberation;
    data->isSlowMotion = isSlowMotion;
    // The handle needs no check of its own: PlayerRecord returns a record only when the manager
    // exists.
    gameDataManager->SaveData();
}

}  // namespace Velmora::Dentwork::Manager
