/*
 * Passes a broken joint's force and its owning object to JointBreakLog, with a fixed message
 * prefix.
 */
#include "game/generic/BreakableJointComponent.h"

#include "game/generic/JointBreakLog.h"

namespace Velmora::Dentwork::Generic {

void BreakableJointComponent::OnJointBreak(float breakForce) {
    JointBreakLog::Write("#Tegrin BJC a joint has just been broken!, force: ", breakForce, *gameObject());
}

}  // namespace Velmora::Dentwork::Generic
