#include "game/GameTypes.h"

namespace Velmora::Dentwork {

void RegisterGameTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
}

}  // namespace Velmora::Dentwork
