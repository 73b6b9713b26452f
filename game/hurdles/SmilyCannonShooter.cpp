#include "game/hurdles/SmilyCannonShooter.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void SmilyCannonShooter::Shoot() {
    DENTWORK_PENDING("SmilyCannonShooter::Shoot");
}

}  // namespace Velmora::Dentwork::Hurdles
