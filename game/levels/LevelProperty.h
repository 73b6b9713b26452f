#pragma once

#include <cstdint>
#include <string>

#include "game/levels/LevelMode.h"
#include "game/levels/TrailModeLevel.h"

namespace Velmora::Dentwork::Levels::Core {

/// The description of a catalogue level.
class LevelProperty {
public:
    /// The level's name; the placed track segment takes it.
    std::string name;
    /// The level's number, equal to its position in the catalogue.
    int32_t levelIndex = 0;
    /// Whether the level is locked; the progress file overwrites the catalogue's value at start-up.
    bool IsLocked = true;
    /// The mode the level belongs to.
    LevelMode levelMode = LevelMode::None;
    /// The trail description.
    TrailModeLevel trailModeLevel;
    /// The bonus cash a finished run of this level pays; 0 pays the level manager's maxLevelReward.
    int32_t levelBonus = 0;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("levelIndex", levelIndex);
        v("IsLocked", IsLocked);
        v("levelMode", levelMode);
        v("trailModeLevel", trailModeLevel);
        v("levelBonus", levelBonus);
    }
};

}  // namespace Velmora::Dentwork::Levels::Core
