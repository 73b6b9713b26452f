/*
 * Enters the two joint components in the engine's type registry, each under a string that matches
 * its class name.
 */
#include "game/generic/GenericTypes.h"

#include "engine/core/FieldOps.h"
#include "game/generic/BreakableJointComponent.h"
#include "game/generic/ConfigurableJointComponent.h"

namespace Velmora::Dentwork {

void RegisterGenericTypes() {
    dw::TypeRegistry::Register<Generic::ConfigurableJointComponent>("ConfigurableJointComponent");
    dw::TypeRegistry::Register<Generic::BreakableJointComponent>("BreakableJointComponent");
}

}  // namespace Velmora::Dentwork
