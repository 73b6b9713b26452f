#include "game/GameMain.h"

#include <cstdio>

#include "engine/EngineAreas.h"
#include "engine/core/Engine.h"

namespace Velmora::Dentwork {

int GameMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    dw::RegisterEngineAreas();
    dw::EngineConfig config;
    dw::Engine engine(config);
    return engine.Run(10);
}

}  // namespace Velmora::Dentwork
