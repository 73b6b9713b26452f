#include "game/hurdles/Move.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void Move::FixedUpdate() {
    DENTWORK_PENDING("Move::FixedUpdate");
}

}  // namespace Velmora::Dentwork::Hurdles
