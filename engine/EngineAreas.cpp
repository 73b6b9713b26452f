#include "engine/EngineAreas.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"

namespace dw {

void RegisterEngineAreas() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCoreTypes();
    RegisterInput();
    RegisterAudio();
}

}  // namespace dw
