/*
 * Registers the two types under the same names as their classes, through TypeRegistry.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/FieldOps.h"
#include "engine/core/NavMeshAgent.h"
#include "engine/core/Transform.h"

namespace dw {

void RegisterCoreTypes() {
    TypeRegistry::Register<Transform>("Transform");
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace dw
