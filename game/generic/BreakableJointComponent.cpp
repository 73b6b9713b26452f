#include "game/generic/BreakableJointComponent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Generic {

void BreakableJointComponent::OnJointBreak(float) {
    DENTWORK_PENDING("BreakableJointComponent::OnJointBreak");
}

}  // namespace Velmora::Dentwork::Generic
