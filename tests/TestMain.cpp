#include <gtest/gtest.h>

#include "engine/EngineAreas.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    dw::RegisterEngineAreas();
    return RUN_ALL_TESTS();
}
