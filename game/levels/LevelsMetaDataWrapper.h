#pragma once

#include <cstdint>
#include <vector>

#include "game/levels/LevelMetaData.h"

namespace Velmora::Dentwork::Levels::Core {

/// The root record of the level progress file "Dentwork_LevelsData.dat"; its field order is the
/// file's key order.
class LevelsMetaDataWrapper {
public:
    /// An empty record (no entries), to read a file into.
    LevelsMetaDataWrapper() = default;
    /// A new record: level 0 last selected, `maxLevels` entries, all locked (a negative count gives none).
    explicit LevelsMetaDataWrapper(int maxLevels);

    /// The number of the last level the player started or reached.
    int32_t lastSelectedIndex = 0;
    /// Entry i belongs to catalogue level i.
    std::vector<LevelMetaData> levelMetaDatas;

    template <class V>
    void Reflect(V& v) {
        v("lastSelectedIndex", lastSelectedIndex);
        v("levelMetaDatas", levelMetaDatas);
    }
};

}  // namespace Velmora::Dentwork::Levels::Core
