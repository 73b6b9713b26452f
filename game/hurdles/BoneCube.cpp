#include "game/hurdles/BoneCube.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void BoneCube::Start() {
    DENTWORK_PENDING("BoneCube::Start");
}

}  // namespace Velmora::Dentwork::Hurdles
