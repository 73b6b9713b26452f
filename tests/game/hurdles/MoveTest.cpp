#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/hurdles/Move.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;
using dw::KeyCode;

class MoveTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Props"});
    }
    // A mover at (0, 1, 0) turned 90° about y, so its forward axis is world +x.
    GameObject* LoadMover(bool controlsOn) {
        WriteContent("Scenes/Props.json", std::string(R"({"kind": "scene", "objects": [{"name": "Mover",
            "transform": {"localPosition": [0, 1, 0], "localRotation": [0, 90, 0]},
            "components": [{"type": "Move", "fields": {"ControlsOn": )") +
                                              (controlsOn ? "true" : "false") + "}}]}]}");
        EXPECT_TRUE(engine->scenes().LoadScene("Props"));
        return GameObject::Find("Mover");
    }
    dw::InputSystem& input() { return *dw::InputSystem::Current(); }
    // Frames of exactly one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->RunFrame(dw::Time::fixedDeltaTime());
    }
    // The small spheres dropped so far.
    static std::vector<GameObject*> Spheres() {
        std::vector<GameObject*> found;
        for (dw::MeshRenderer* renderer : dw::Object::FindObjectsOfTypeAll<dw::MeshRenderer>()) {
            if (renderer->gameObject()->name() == "Sphere")
                found.push_back(renderer->gameObject());
        }
        return found;
    }
};

// One second of input: the axes pinned as on-screen controls pin them, Space held as a key.
TEST_F(MoveTest, AxesAndSpaceDriveTurnAndLiftTheObjectInItsOwnFrame) {
    struct Case {
        const char* name;
        bool controlsOn;
        float vertical, horizontal;
        bool space;
        glm::vec3 endPosition;
        float endYaw;
    };
    const Case cases[] = {
        {"forward", true, 1.0f, 0.0f, false, {1, 1, 0}, 90},
        {"half back", true, -0.5f, 0.0f, false, {-0.5f, 1, 0}, 90},
        {"turn", true, 0.0f, 1.0f, false, {0, 1, 0}, 180},
        {"turn back", true, 0.0f, -0.5f, false, {0, 1, 0}, 45},
        {"lift", true, 0.0f, 0.0f, true, {0, 2, 0}, 90},
        {"controls off", false, 1.0f, 1.0f, true, {0, 1, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* mover = LoadMover(c.controlsOn);
        input().SetAxisOverride("Vertical", c.vertical);
        input().SetAxisOverride("Horizontal", c.horizontal);
        if (c.space)
            input().SimulateKeyDown(KeyCode::Space);
        Step(50);
        input().SimulateKeyUp(KeyCode::Space);
        input().ClearAxisOverride("Vertical");
        input().ClearAxisOverride("Horizontal");
        Step();
        EXPECT_LT(glm::distance(mover->transform()->position(), c.endPosition), 1e-3f);
        EXPECT_NEAR(std::abs(glm::dot(mover->transform()->rotation(), dw::QuatFromEuler({0, c.endYaw, 0}))),
                    1.0f, 1e-5f);
    }
}

// The turn is about the object's own up axis, applied after its current rotation, not about world up.
TEST_F(MoveTest, TurnIsAppliedAfterTheCurrentRotation) {
    GameObject* mover = LoadMover(true);
    mover->transform()->SetLocalRotation(dw::QuatFromEuler({0, 0, 90}));  // up is now world -x
    input().SetAxisOverride("Horizontal", 1.0f);
    Step(50);
    input().ClearAxisOverride("Horizontal");
    Step();
    // A turn about its own up axis keeps that axis where it was.
    EXPECT_LT(glm::distance(mover->transform()->up(), glm::vec3(-1, 0, 0)), 1e-4f);
    EXPECT_LT(
        glm::distance(mover->transform()->forward(), dw::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0)),
        1e-3f);
}

// Each Z press drops one sphere, whether its frame runs one physics step, several or none.
TEST_F(MoveTest, EachZPressDropsOneSmallSphereThreeMetresAbove) {
    GameObject* mover = LoadMover(true);
    struct Case {
        const char* name;
        double frameSeconds;
        int spheresAfterFrame;
    };
    const Case cases[] = {
        {"one step", 0.02, 1},
        {"three steps", 0.06, 1},
        {"no step", 0.004, 0},
    };
    size_t dropped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input().SimulateKeyDown(KeyCode::Z);
        engine->RunFrame(c.frameSeconds);
        EXPECT_EQ(Spheres().size(), dropped + c.spheresAfterFrame);
        Step(3);  // still held: no new press
        input().SimulateKeyUp(KeyCode::Z);
        Step();
        ++dropped;
        ASSERT_EQ(Spheres().size(), dropped);
    }
    for (GameObject* sphere : Spheres()) {
        EXPECT_LT(glm::distance(sphere->transform()->position(), glm::vec3(0, 4, 0)), 1e-4f);
        EXPECT_EQ(sphere->transform()->localScale(), glm::vec3(0.2f));
        EXPECT_NE(sphere->GetComponent<dw::Collider>(), nullptr);
        EXPECT_EQ(sphere->transform()->parent(), nullptr);
    }
    EXPECT_EQ(mover->transform()->childCount(), 0);
}

TEST_F(MoveTest, ZDropsNothingWithControlsOff) {
    LoadMover(false);
    for (double frame : {0.02, 0.004, 0.02}) {
        input().SimulateKeyDown(KeyCode::Z);
        engine->RunFrame(frame);
        input().SimulateKeyUp(KeyCode::Z);
        Step();
    }
    EXPECT_TRUE(Spheres().empty());
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
