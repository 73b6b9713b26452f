#include "game/levels/TrailModeLevel.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Levels::Core {

bool TrailModeLevel::IsChallengeMode() const {
    return DENTWORK_PENDING("TrailModeLevel::IsChallengeMode");
}

bool TrailModeLevel::IsBonuseMode() const {
    return DENTWORK_PENDING("TrailModeLevel::IsBonuseMode");
}

}  // namespace Velmora::Dentwork::Levels::Core
