#pragma once

namespace Velmora::Dentwork::PlayerData {

/// The persisted player record: switches, cash, level index and volumes. Its field order is the
/// key order of the player data file.
class GameData {
public:
    /// A record holding the defaults of GameDefaultData (built-in values when the asset is missing).
    GameData();

    bool isMusic = true;
    bool isSound = true;
    bool isViberation = true;
    bool isPushNotification = true;
    bool isTutorialCompleted = false;
    /// The player's cash; may be negative if a file says so.
    int playerCash = 0;
    int levelIndex = 0;
    /// Volumes, 0 to 1.
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    /// Slow motion on hard crashes; the last key, so files written before it existed load as they are.
    bool isSlowMotion = true;

    template <class V>
    void Reflect(V& v) {
        v("isMusic", isMusic);
        v("isSound", isSound);
        v("isViberation", isViberation);
        v("isPushNotification", isPushNotification);
        v("isTutorialCompleted", isTutorialCompleted);
        v("playerCash", playerCash);
        v("levelIndex", levelIndex);
        v("musicVolume", musicVolume);
        v("soundVolume", soundVolume);
        v("isSlowMotion", isSlowMotion);
    }
};

}  // namespace Velmora::Dentwork::PlayerData
