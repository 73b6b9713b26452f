#include "game/hurdles/BoneSphere.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void BoneSphere::Start() {
    DENTWORK_PENDING("BoneSphere::Start");
}

}  // namespace Velmora::Dentwork::Hurdles
