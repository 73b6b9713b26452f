#pragma once

namespace Velmora::Dentwork::Levels::Core {

/// The stored lock state of one catalogue level, an entry of the level progress file.
class LevelMetaData {
public:
    /// Whether the level is locked; a new entry is.
    bool IsLocked = true;

    template <class V>
    void Reflect(V& v) {
        v("IsLocked", IsLocked);
    }
};

}  // namespace Velmora::Dentwork::Levels::Core
