/*
 * Joins box bodies with configurable and spring joints, pushes them, steps the engine and compares
 * the resulting poses, velocities and joint forces with values worked out by hand. The door tests
 * share one rig: MakeDoor has to run first, since it fills the pointers that DoorYaw and the test
 * bodies read. The other tests build their own bodies. A force added with AddForce acts for one
 * step, so a lasting push is added again before each Step. Several tests take a step before
 * disturbing anything, so that the joint is built in its rest pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

using M = ConfigurableJointMotion;

class JointTest : public PhysicsFixture {
protected:
    /// A door panel 1 m wide hinged at its left edge (local x = -0.5) to a fixed frame body.
    void MakeDoor() {
        // The frame's right face is at x = 0.1, and the door, 1 m wide and centred at 0.6, starts
        // there too. The anchor 0.5 to the left of the door's centre therefore lies at world (0.1,
        // 1, 0).
        frame = Box("Frame", {0, 1, 0}, {0.2f, 2, 0.2f}, 50.0f);
        // Kinematic, so pushes on the door cannot move the frame and the hinge stays at a known
        // world point.
        frame->GetComponent<Rigidbody>()->SetIsKinematic(true);
        door = Box("Door", {0.6f, 1, 0}, {1, 2, 0.1f}, 5.0f);
        joint = door->AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(frame->GetComponent<Rigidbody>());
        joint->SetAnchor({-0.5f, 0, 0});
        // The joint's x axis becomes the world vertical, which makes the angular x limits below
        // limits on yaw.
        joint->SetAxis({0, 1, 0});  // hinge about the vertical
        joint->SetSecondaryAxis({1, 0, 0});
        SoftJointLimit low, high;
        low.limit = -40;
        high.limit = 40;
        joint->SetLowAngularXLimit(low);
        joint->SetHighAngularXLimit(high);
        // Three linear motions come first, then the angular ones; the single Limited entry is
        // angular x, the swing about the hinge.
        joint->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Limited, M::Locked, M::Locked);
    }
    /// The door's yaw in degrees (-180..180).
    float DoorYaw() const {
        // Turning by yaw about y takes the right vector to (cos yaw, 0, -sin yaw), hence the minus
        // on z. At 90 degrees it is (0, 0, -1), and atan2(1, 0) gives 90 back.
        glm::vec3 f = door->transform()->right();
        return glm::degrees(std::atan2(-f.z, f.x));
    }

    // Null until MakeDoor has run.
    GameObject* frame = nullptr;
    GameObject* door = nullptr;
    ConfigurableJoint* joint = nullptr;
};

TEST_F(JointTest, DoorSwingsOnlyAboutItsHingeAndWithinItsLimits) {
    MakeDoor();
    auto* body = door->GetComponent<Rigidbody>();
    float maxYaw = 0, minYaw = 0, maxTilt = 0, maxSlip = 0;
    for (int i = 0; i < 150; ++i) {
        // Push the free edge forwards, then backwards, plus a sideways shove it must resist.
        float dir = i < 75 ? 1.0f : -1.0f;
        // Box sizes the collider and leaves the scale alone, so local x = 0.5 is the free edge, 1
        // m from the hinge. A push along +z gives a torque about -y: the first 75 steps drive the
        // yaw negative, the rest positive.
        body->AddForceAtPosition({0, 20, dir * 200}, door->transform()->TransformPoint({0.5f, 0, 0}));
        Step();
        maxYaw = std::max(maxYaw, DoorYaw());
        minYaw = std::min(minYaw, DoorYaw());
        // An upright door has up = (0, 1, 0), so the sum of the x and z parts is 0 and grows with
        // any lean.
        maxTilt =
            std::max(maxTilt, std::abs(door->transform()->up().x) + std::abs(door->transform()->up().z));
        glm::vec3 hinge = door->transform()->TransformPoint({-0.5f, 0, 0});
        // Where the hinge edge started; the distance from it shows how far the locked linear
        // motions gave way.
        maxSlip = std::max(maxSlip, glm::distance(hinge, glm::vec3(0.1f, 1, 0)));
    }
    // Beyond 35 degrees the door has really swung towards its 40 degree stop; the upper bound
    // allows 2 degrees of overshoot.
    EXPECT_GT(maxYaw, 35.0f);
    EXPECT_LT(maxYaw, 42.0f);
    EXPECT_LT(minYaw, -35.0f);
    EXPECT_GT(minYaw, -42.0f);
    EXPECT_LT(maxTilt, 0.02f);
    EXPECT_LT(maxSlip, 0.05f);
}

TEST_F(JointTest, LockingAllMotionsAtRuntimeHoldsTheDoorFast) {
    MakeDoor();
    auto* body = door->GetComponent<Rigidbody>();
    body->AddForceAtPosition({0, 0, 300}, door->transform()->TransformPoint({0.5f, 0, 0}),
                             ForceMode::Impulse);
    Step(5);
    float opened = DoorYaw();
    // If the door had not opened, the check for a closed door at the end would prove nothing.
    ASSERT_GT(std::abs(opened), 10.0f);
    joint->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked);
    Step(10);  // the lock holds the pose the joint was built with
    for (int i = 0; i < 50; ++i) {
        // The push now has a part along each world axis, so the locked linear and angular motions
        // are loaded together.
        body->AddForceAtPosition({100, 100, 200}, door->transform()->TransformPoint({0.5f, 0, 0}));
        Step();
    }
    EXPECT_LT(std::abs(DoorYaw()), 2.0f);
    EXPECT_LT(glm::distance(door->transform()->position(), glm::vec3(0.6f, 1, 0)), 0.02f);
}

TEST_F(JointTest, BreakForceCallsOnJointBreakOnceAndRemovesTheJoint) {
    GameObject* weight = Box("Weight", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    // No connected body is set, so the joint holds the weight to a fixed place in the world.
    auto* hold = weight->AddComponent<ConfigurableJoint>();
    hold->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked);
    hold->SetBreakForce(150);  // the weight alone pulls 98 N
    // The recorder sits on the joint's own object, where the break callback arrives.
    PhysicsRecorder* recorder = Record(weight);
    Step(20);
    EXPECT_TRUE(recorder->breakForces.empty());
    EXPECT_NEAR(glm::length(hold->currentForce()), 98.1f, 2.0f);
    EXPECT_NEAR(weight->transform()->position().y, 2.0f, 0.01f);

    weight->GetComponent<Rigidbody>()->AddForce({0, -100, 0});  // 198 N for one step
    Step(30);
    ASSERT_EQ(recorder->breakForces.size(), 1u);
    EXPECT_GT(recorder->breakForces[0], 150.0f);
    // The joint is gone by now, so hold must not be used after the break.
    EXPECT_EQ(weight->GetComponent<ConfigurableJoint>(), nullptr);
    // Thirty steps are 0.6 s, enough to fall about 1.7 m from y = 2.
    EXPECT_LT(weight->transform()->position().y, 1.0f);  // it fell once free
}

TEST_F(JointTest, SpringOscillationDecaysWithItsDamper) {
    Physics::SetGravity({0, 0, 0});
    // Builds a fresh anchor and bob, sets the bob swinging and returns its largest distance from
    // the anchor along x in the last 30 steps.
    auto amplitudeAfter = [&](float damper) {
        GameObject* anchor = Box("Anchor", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 1.0f);
        anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* bob = Box("Bob", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 1.0f);
        bob->GetComponent<Rigidbody>()->SetAngularDrag(0);
        auto* spring = bob->AddComponent<SpringJoint>();
        spring->SetConnectedBody(anchor->GetComponent<Rigidbody>());
        spring->SetSpring(100);
        spring->SetDamper(damper);
        Step();                                                  // built at rest
        bob->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});  // amplitude 0.1 m for k/m = 100
        float late = 0;
        for (int i = 0; i < 150; ++i) {
            Step();
            // With k/m = 100 the bob swings at 10 rad/s, a period of about 0.63 s. The 0.6 s
            // window spans nearly two half swings, so it catches a peak whatever the phase.
            if (i >= 120)
                late = std::max(late, std::abs(bob->transform()->position().x));
        }
        // Removed at once, so the next run does not start with the old pair at the same spot.
        Object::DestroyImmediate(anchor);
        Object::DestroyImmediate(bob);
        return late;
    };
    float undamped = amplitudeAfter(0.0f);
    // The amplitude decays at damper / (2 × mass) = 1 per second, which gives the exp(-t) used
    // below.
    float damped = amplitudeAfter(2.0f);
    EXPECT_GT(undamped, 0.07f);          // still swinging after 2.4 s
    EXPECT_LT(damped, undamped * 0.2f);  // exp(-2.4) ≈ 0.09 of it
}

// A stiff spring holds a weight where Hooke's law puts it: the set stiffness is the stiffness used.
TEST_F(JointTest, StiffSpringSagsByWeightOverStiffness) {
    for (float stiffness : {150.0f, 1500.0f, 6000.0f}) {
        GameObject* anchor = Box("Anchor", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 1.0f);
        anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* bob = Box("Bob", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 1.0f);
        auto* spring = bob->AddComponent<SpringJoint>();
        spring->SetConnectedBody(anchor->GetComponent<Rigidbody>());
        spring->SetSpring(stiffness);
        // Damps the bounce at 10 per second for a 1 kg bob, so after 200 steps (4 s) only the
        // static sag is left.
        spring->SetDamper(20);
        Step(200);
        const float expected = 9.81f / stiffness;
        // The tolerance scales with the sag, from about 65 mm at k = 150 down to 1.6 mm at k =
        // 6000; a fixed one would let the stiff case pass too easily.
        EXPECT_NEAR(-bob->transform()->position().y, expected, expected * 0.15f) << "k = " << stiffness;
        Object::DestroyImmediate(anchor);
        Object::DestroyImmediate(bob);
    }
}

TEST_F(JointTest, ConnectedMassScaleZeroLeavesTheConnectedBodyUntouched) {
    Physics::SetGravity({0, 0, 0});
    GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4}, 100.0f);
    GameObject* panel = Box("Panel", {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, 5.0f);
    auto* link = panel->AddComponent<ConfigurableJoint>();
    link->SetConnectedBody(car->GetComponent<Rigidbody>());
    link->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked);
    link->SetConnectedMassScale(0);
    // Builds the link while both bodies are at rest, 1.5 m apart.
    Step();
    panel->GetComponent<Rigidbody>()->AddForce({0, 0, 50}, ForceMode::Impulse);
    car->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Step(25);
    // The impulse gives the 5 kg panel a momentum of 50. A link that shared it with the 100 kg car
    // would leave the car with roughly 50 / 105 ≈ 0.48 m/s along z.
    EXPECT_NEAR(glm::length(car->GetComponent<Rigidbody>()->velocity() - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
    // The panel still follows the car.
    EXPECT_NEAR(panel->transform()->position().x - car->transform()->position().x, 1.5f, 0.05f);
}

TEST_F(JointTest, BadConnectionsAreLoggedOnceAndDoNothing) {
    ExpectError("connected to its own body");
    ExpectError("connected body was destroyed");
    ExpectError("needs a Rigidbody");
    GameObject* a = Box("A", {0, 5, 0}, {1, 1, 1}, 1.0f);
    auto* self = a->AddComponent<ConfigurableJoint>();
    self->SetConnectedBody(a->GetComponent<Rigidbody>());

    GameObject* b = Box("B", {3, 5, 0}, {1, 1, 1}, 1.0f);
    GameObject* gone = Box("Gone", {6, 5, 0}, {1, 1, 1}, 1.0f);
    auto* toGone = b->AddComponent<ConfigurableJoint>();
    toGone->SetAllMotions(M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked);
    toGone->SetConnectedBody(gone->GetComponent<Rigidbody>());
    // Lets the joint be built while its connected body still exists, so that the destruction hits
    // a working joint.
    Step(2);
    Object::DestroyImmediate(gone);

    // Made without a mass, so it has no Rigidbody for the spring to act on.
    GameObject* bare = Box("Bare", {9, 5, 0}, {1, 1, 1});
    bare->AddComponent<SpringJoint>();
    // Many steps, so an error repeated on each step would push the counts below past 1.
    Step(30);
    EXPECT_EQ(ErrorCount("connected to its own body"), 1);
    EXPECT_EQ(ErrorCount("connected body was destroyed"), 1);
    EXPECT_EQ(ErrorCount("needs a Rigidbody"), 1);
    EXPECT_LT(a->transform()->position().y, 4.0f);  // neither joint holds its body up
    EXPECT_LT(b->transform()->position().y, 4.0f);
}

}  // namespace
}  // namespace dw::test
