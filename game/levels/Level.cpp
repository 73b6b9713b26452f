#include "game/levels/Level.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Levels::Core {

float Level::GetRequiredDamagePercentage() const {
    return DENTWORK_PENDING("Level::GetRequiredDamagePercentage");
}

}  // namespace Velmora::Dentwork::Levels::Core
