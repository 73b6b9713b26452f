/*
 * Registers the engine's and the game's types once, before any test runs.
 */
#include <gtest/gtest.h>

#include "engine/EngineAreas.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    dw::RegisterEngineAreas();
    Velmora::Dentwork::RegisterGameTypes();
    return RUN_ALL_TESTS();
}
