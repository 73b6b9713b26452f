#pragma once

#include "engine/core/Ref.h"
#include "game/gamedata/GameDataManager.h"
#include "game/generic/ManagerHandle.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Manager {

class AudioManager;

/// Holds the player's settings while the game runs: loads them from the player data when
/// enabled, applies volume and slow-motion changes at once, and writes them all back on
/// ApplyChanges().
class GameSettingsManager : public Generic::Singleton<GameSettingsManager> {
public:
    /// Reloads the settings from the player data, dropping changes never applied.
    void OnEnable() override;

    /// Sound-effect volume, 0 to 1.
    float SoundVolume() const { return soundVolume; }
    /// Music volume, 0 to 1.
    float MusicVolume() const { return musicVolume; }
    /// Notifications wanted; stored and shown only.
    bool IsNotification() const { return isNotificaiton; }
    /// Sets the notification flag in memory.
    void SetIsNotification(bool value) { isNotificaiton = value; }
    /// Vibration wanted.
    bool IsViberation() const { return isViberation; }
    /// Sets the vibration flag in memory.
    void SetIsViberation(bool value) { isViberation = value; }

    /// Slow motion on hard crashes wanted.
    bool IsSlowMotion() const { return isSlowMotion; }
    /// Sets the slow-motion flag in memory; the vehicles follow it at once.
    void SetIsSlowMotion(bool value);

    /// Sets the sound volume and the sound source's volume at once.
    void ChangeSoundVolume(float value);
    /// Sets the music volume and the music source's volume at once.
    void ChangeMusicVolume(float value);
    /// Copies the settings into the player data and writes its file.
    void ApplyChanges();

    template <class V>
    void Reflect(V& v) {
        Singleton<GameSettingsManager>::Reflect(v);
    }

protected:
    /// Caches the data manager and the audio manager.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// The audio manager, or null with an error line naming `operation`.
    AudioManager* LiveAudioManager(const char* operation) const;

    /// Sound-effect volume, 0 to 1.
    float soundVolume = 0.5f;
    /// Music volume, 0 to 1.
    float musicVolume = 0.5f;
    /// Notifications wanted.
    bool isNotificaiton = true;
    /// Vibration wanted.
    bool isViberation = true;
    /// Slow motion on hard crashes wanted.
    bool isSlowMotion = true;
    /// The player data manager.
    Generic::ManagerHandle<PlayerData::GameDataManager> gameDataManager;
    /// The audio manager.
    Generic::ManagerHandle<AudioManager> audioManager;
};

}  // namespace Velmora::Dentwork::Manager
