#include "game/hurdles/SmileyCannonBall.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void SmileyCannonBall::OnEnable() {
    DENTWORK_PENDING("SmileyCannonBall::OnEnable");
}

}  // namespace Velmora::Dentwork::Hurdles
