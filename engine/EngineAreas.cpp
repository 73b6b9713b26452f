#include "engine/EngineAreas.h"

#include "engine/core/CoreTypes.h"

namespace dw {

void RegisterEngineAreas() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCoreTypes();
}

}  // namespace dw
