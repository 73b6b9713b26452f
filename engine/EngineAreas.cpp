#include "engine/EngineAreas.h"

#include "engine/core/CoreTypes.h"
#include "engine/tween/TweenTypes.h"

namespace dw {

void RegisterEngineAreas() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCoreTypes();
    RegisterTween();
}

}  // namespace dw
