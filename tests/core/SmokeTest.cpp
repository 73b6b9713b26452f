/*
 * Starts an engine directly, without the shared fixture, and checks that a new object is active
 * after three frames.
 */
#include <gtest/gtest.h>

#include "engine/EngineAreas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

TEST(Smoke, EngineRunsFrames) {
    dw::RegisterEngineAreas();
    dw::Engine engine({});
    auto* go = dw::GameObject::Create("a");
    engine.RunFrames(3);
    EXPECT_TRUE(go->activeInHierarchy());
}
