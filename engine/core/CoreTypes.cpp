#include "engine/core/CoreTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace dw {

void RegisterCoreTypes() {
    TypeRegistry::Register<Transform>("Transform");
}

}  // namespace dw
