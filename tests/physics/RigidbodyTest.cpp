#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Physics::SetGravity({0, 0, 0});
    }
};

struct ForceCase {
    ForceMode mode;
    glm::vec3 expectedVelocity;  // after one fixed step, for mass 2 and a push of (4, 0, 0)
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    const float dt = Time::fixedDeltaTime();
    const ForceCase cases[] = {
        {ForceMode::Force, {4.0f / 2.0f * dt, 0, 0}},
        {ForceMode::Acceleration, {4.0f * dt, 0, 0}},
        {ForceMode::Impulse, {4.0f / 2.0f, 0, 0}},
        {ForceMode::VelocityChange, {4.0f, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 2.0f);
        auto* body = go->GetComponent<Rigidbody>();
        body->SetDrag(0);
        body->AddForce({4, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-4f) << EnumToName(c.mode);
        Object::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, TorqueModesAndForceAtPositionTurnTheBody) {
    const float dt = Time::fixedDeltaTime();
    // A mass other than 1: velocity-change and acceleration torques ignore the mass.
    GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 4.0f);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetAngularDrag(0);
    body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-3f);

    body->SetAngularVelocity({0, 0, 0});
    body->AddTorque({0, 2, 0}, ForceMode::Acceleration);
    Step();
    EXPECT_NEAR(body->angularVelocity().y, 2.0f * dt, 1e-4f);

    // A push at the +x face along +z spins the box about -y... in this left-handed world,
    // r × F = (0.5,0,0) × (0,0,1) = (0,-0.5,0).
    body->SetAngularVelocity({0, 0, 0});
    body->SetVelocity({0, 0, 0});
    body->AddForceAtPosition({0, 0, 1}, go->transform()->position() + glm::vec3(0.5f, 0, 0),
                             ForceMode::Impulse);
    Step();
    EXPECT_LT(body->angularVelocity().y, -0.1f);
    EXPECT_NEAR(body->velocity().z, 0.25f, 1e-4f);

    // A relative torque is turned into world axes by the object's rotation.
    body->SetAngularVelocity({0, 0, 0});
    go->transform()->SetRotation(QuatFromEuler({0, 90, 0}));  // local x now points along world -z
    Step();
    body->AddRelativeTorque({4, 0, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(body->angularVelocity().z, -4.0f, 1e-2f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* go = Box("Body", {0, 5, 0}, {1, 1, 1}, 1.0f);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({1, 3, 0});
    body->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    RunSeconds(0.5);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-4f);  // neither gravity nor velocity moved it
    EXPECT_GT(go->transform()->position().x, 0.4f);           // x is still free
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-5f);

    // Freeze-all holds the body completely; none frees it again.
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    glm::vec3 held = go->transform()->position();
    body->AddForce({50, 50, 50}, ForceMode::Impulse);
    RunSeconds(0.2);
    EXPECT_NEAR(glm::distance(go->transform()->position(), held), 0.0f, 1e-4f);
    body->SetConstraints(RigidbodyConstraints::None);
    RunSeconds(0.2);
    EXPECT_LT(go->transform()->position().y, held.y - 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndToggleBack) {
    Physics::SetGravity({0, -9.81f, 0});
    Floor();
    GameObject* go = Box("Body", {0, 3, 0}, {1, 1, 1}, 1.0f);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    RunSeconds(0.5);
    EXPECT_NEAR(go->transform()->position().y, 3.0f, 1e-5f);  // gravity ignored

    // Moved by code, it pushes a dynamic box out of its way.
    GameObject* pushed = Box("Pushed", {2, 0.5f, 0}, {1, 1, 1}, 1.0f);
    go->transform()->SetPosition({0, 0.5f, 0});
    RunSeconds(0.1);
    for (int i = 0; i < 30; ++i) {
        go->transform()->Translate({0.05f, 0, 0});
        RunFrames(1);
    }
    EXPECT_GT(pushed->transform()->position().x, 2.45f);
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-4f);

    // Back to dynamic: it falls onto the floor and rests on it.
    go->transform()->SetPosition({-3, 2, 0});
    body->SetIsKinematic(false);
    RunSeconds(2.0);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.05f);
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 1.0f);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetDrag(0);
    body->SetVelocity({1, 0, 0});
    RunSeconds(0.2);
    go->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(go->transform()->position().x, 10.0f + Time::fixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ABodyUnderAnotherBodyIsWrittenThroughTheHierarchy) {
    GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4}, 10.0f);
    GameObject* door = Box("Door", {3, 0, 0}, {0.1f, 1, 1}, 1.0f, car);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 2});
    door->GetComponent<Rigidbody>()->SetVelocity({0, 1, 0});
    RunSeconds(0.5);
    // Each keeps its own motion in world space although the door's transform is the car's child.
    EXPECT_NEAR(car->transform()->position().z, 1.0f, 0.02f);
    EXPECT_NEAR(door->transform()->position().z, 0.0f, 0.02f);
    EXPECT_NEAR(door->transform()->position().y, 0.5f, 0.02f);

    // Reparenting keeps the door simulated where it is.
    door->transform()->SetParent(nullptr);
    glm::vec3 before = door->transform()->position();
    RunSeconds(0.5);
    EXPECT_NEAR(door->transform()->position().y, before.y + 0.5f, 0.02f);
}

struct CarriedCase {
    const char* name;
    RigidbodyInterpolation doorMode;
    bool kinematic;
    bool putUnderLater;  // the door starts on its own and is put under the car after a step
    float rise;          // how far the door's own motion lifts it in half a second
};

// The pose an interpolating body is drawn at between two steps carries the bodies below it along
// on screen only: each simulates exactly as below a body that is not interpolated (a car's jointed
// panels stay on the car), and moving the car by code still takes them along.
TEST_F(RigidbodyTest, ABodyCarriedByAnInterpolatingOneKeepsItsOwnMotion) {
    const CarriedCase cases[] = {
        {"plain door", RigidbodyInterpolation::None, false, false, 0.5f},
        {"interpolating door", RigidbodyInterpolation::Interpolate, false, false, 0.5f},
        {"kinematic door", RigidbodyInterpolation::None, true, false, 0.0f},
        {"door put under the car later", RigidbodyInterpolation::None, false, true, 0.5f},
    };
    for (const CarriedCase& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 undrawn(0.0f);  // where the door is simulated below a car that is not interpolated
        for (RigidbodyInterpolation carMode :
             {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
            GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4}, 10.0f);
            GameObject* door = Box("Door", {3, 0, 0}, {0.1f, 1, 1}, 1.0f, c.putUnderLater ? nullptr : car);
            if (c.putUnderLater) {
                Step();
                door->transform()->SetParent(car->transform(), true);
            }
            auto* carBody = car->GetComponent<Rigidbody>();
            auto* doorBody = door->GetComponent<Rigidbody>();
            carBody->SetInterpolation(carMode);
            doorBody->SetInterpolation(c.doorMode);
            doorBody->SetIsKinematic(c.kinematic);
            carBody->SetVelocity({0, 0, 2});
            doorBody->SetVelocity({0, 1, 0});
            RunSeconds(0.5);
            EXPECT_NEAR(carBody->worldCenterOfMass().z, 1.0f, 0.02f);
            glm::vec3 doorAt = doorBody->worldCenterOfMass();
            if (carMode == RigidbodyInterpolation::None) {
                undrawn = doorAt;
                EXPECT_NEAR(doorAt.z, 0.0f, 0.02f);
                EXPECT_NEAR(doorAt.y, c.rise, 0.02f);
            } else {
                EXPECT_NEAR(glm::distance(doorAt, undrawn), 0.0f, 1e-4f);
            }
            if (!c.kinematic) {
                // Code moves the car from where it is drawn; the door keeps its drawn place beside it.
                glm::vec3 offset = door->transform()->position() - car->transform()->position();
                car->transform()->SetPosition(car->transform()->position() + glm::vec3(10, 0, 0));
                Step();
                const float dt = Time::fixedDeltaTime();
                glm::vec3 moved = doorBody->worldCenterOfMass() - carBody->worldCenterOfMass();
                EXPECT_NEAR(glm::distance(moved, offset + glm::vec3(0, dt, -2 * dt)), 0.0f, 1e-3f);
            }
            Object::DestroyImmediate(car);
        }
    }
}

TEST_F(RigidbodyTest, CentreOfMassIsAutomaticUntilSet) {
    GameObject* go = Make("Body");
    GameObject* part = Box("Part", {2, 0, 0}, {1, 1, 1}, 0, go);
    (void)part;
    auto* body = go->AddComponent<Rigidbody>();
    EXPECT_NEAR(body->centerOfMass().x, 2.0f, 1e-4f);
    body->SetCenterOfMass({0, 1, 0});
    EXPECT_NEAR(glm::distance(body->worldCenterOfMass(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    // A push through the centre of mass moves the body without turning it.
    body->AddForceAtPosition({5, 0, 0}, {0, 1, 0}, ForceMode::Impulse);
    RunSeconds(0.1);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(go->transform()->rotation().w), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BadMassesAndShapesAreLoggedAndLeftOut) {
    ExpectError("mass must be above 0");
    ExpectError("box size must be above 0");
    ExpectError("sphere radius must be above 0");
    GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 1.0f);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetMass(0);
    body->SetMass(-3);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(ErrorCount("mass must be above 0"), 2);

    Box("Flat", {5, 0, 0}, {1, 0, 1});
    GameObject* ball = Make("Ball");
    ball->AddComponent<SphereCollider>()->SetRadius(-1);
    RunFrames(3);
    EXPECT_EQ(ErrorCount("box size must be above 0"), 1);
    EXPECT_EQ(ErrorCount("sphere radius must be above 0"), 1);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.5f).empty());
}

}  // namespace
}  // namespace dw::test
