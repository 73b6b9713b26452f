#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace Velmora::Dentwork::PlayerData {

/// The shipped defaults of a new player, a data asset at "GameDataAssets/GameDefaultData".
class GameDefaultData : public dw::DataAsset {
public:
    /// The resource path of the defaults asset; the game needs it to build any player data.
    static constexpr const char* kResourcePath = "GameDataAssets/GameDefaultData";
    /// The defaults asset, loaded and cached on first use; null when the resource is missing.
    static GameDefaultData* Instance();

    /// The cash of a new player.
    int defaultPlayerCash = 0;
    /// The initial level index.
    int defaultLevelIndex = 0;
    bool isMusic = true;
    bool isSound = true;
    bool isViberation = true;
    bool isPushNotification = true;
    bool isTutorialCompleted = false;
    /// Initial volumes, 0 to 1.
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;

    template <class V>
    void Reflect(V& v) {
        v("defaultPlayerCash", defaultPlayerCash);
        v("defaultLevelIndex", defaultLevelIndex);
        v("isMusic", isMusic);
        v("isSound", isSound);
        v("isViberation", isViberation);
        v("isPushNotification", isPushNotification);
        v("isTutorialCompleted", isTutorialCompleted);
        v("musicVolume", musicVolume);
        v("soundVolume", soundVolume);
    }

private:
    static inline dw::Ref<GameDefaultData> instance;
};

}  // namespace Velmora::Dentwork::PlayerData
