/*
 * Tests four vehicle parts that need no complete car: a boost tank, a press, a joint snapshot and
 * touch buttons. The tank is a plain object stepped by hand, so its numbers follow from step
 * counts alone. The other three live on game objects in the engine fixture; only the press needs
 * frames to run, while the joint and the buttons are checked straight after the calls that change
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerEventData.h"
#include "engine/vehiclekit/BoostTank.h"
#include "engine/vehiclekit/CrashPress.h"
#include "engine/vehiclekit/JointProperties.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

TEST(BoostTankTest, DrainsWhileUsedWaitsThenRefillsToFull) {
    BoostTank tank;  // 25 per s use, 10 per s refill after 2 s
    // 100 steps of 0.02 s are 2 s of use, which take 2 × 25 = 50 from the full 100.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(tank.Step(0.02f, true));
    EXPECT_NEAR(tank.amount, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tank.regenerationTime, 0.0f);
    // Step() tells whether boost is given in this step, so it returns false while the tank is not
    // used. These 50 steps cover 1 s of the 2 s delay.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(tank.Step(0.02f, false));
    EXPECT_NEAR(tank.amount, 50.0f, 1e-3f);  // still inside the delay
    EXPECT_NEAR(tank.regenerationTime, 1.0f, 1e-4f);
    // Of these 2 s the first completes the delay and the second refills 10, giving 60. The delay
    // counter then stays at 2 instead of counting on.
    for (int i = 0; i < 100; ++i)
        tank.Step(0.02f, false);
    EXPECT_NEAR(tank.regenerationTime, 2.0f, 1e-4f);
    EXPECT_NEAR(tank.amount, 60.0f, 1e-2f);  // one second of refilling
    // 20 s at 10 per s would add 200, so the amount has to stop at the capacity of 100.
    for (int i = 0; i < 1000; ++i)
        tank.Step(0.02f, false);
    EXPECT_FLOAT_EQ(tank.amount, 100.0f);
    tank.amount = 0.0f;
    EXPECT_FALSE(tank.Step(0.02f, true));  // empty: no boost
    // A disabled tank gives no boost even when it is full.
    tank.enabled = false;
    tank.amount = 100.0f;
    EXPECT_FALSE(tank.Step(0.02f, true));
}

using KitPartsTest = EngineFixture;

TEST_F(KitPartsTest, CrashPressFollowsItsCurveOrTheSine) {
    for (bool useCurve : {true, false}) {
        SCOPED_TRACE(useCurve);
        GameObject* go = Make("Press");
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        auto* press = go->AddComponent<CrashPress>();
        // The curve climbs 50 over 100 s, so at time t its value is t / 2; at 1 s a step adds 0.5
        // × 0.5 = 0.25 to the velocity.
        press->curve = AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 50.0f);
        press->useCurve = useCurve;
        press->speed = 2.0f;
        press->axis = {0, 0, 2};  // only the direction counts
        press->strokeLength = 0.5f;
        // With this mode the force goes straight into the velocity, which is why the expected sum
        // contains neither mass nor step length.
        press->forceMode = ForceMode::VelocityChange;
        press->startForce = true;
        // Each fixed step adds (curve or sine at that step's time) × stroke to the velocity.
        float expected = 0.0f;
        double lastStep = Time::fixedTime();
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            // Some frames run no physics step, and counting them would add the same step twice.
            // The sum takes one step per frame at most, so it relies on frames no longer than a
            // step.
            if (Time::fixedTime() == lastStep)
                continue;
            lastStep = Time::fixedTime();
            const float t = static_cast<float>(lastStep);
            // The 2 is the press's speed and the 0.5 its stroke. Speed enters only the sine; the
            // curve is read at the plain time.
            expected += (useCurve ? press->curve.Evaluate(t) : std::sin(t * 2.0f)) * 0.5f;
        }
        EXPECT_NEAR(body->velocity().z, expected, 0.05f);
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
        // Removes the first press so that the second round starts with a new body at rest.
        Object::DestroyImmediate(go);
    }
}

TEST_F(KitPartsTest, JointSnapshotRebuildsARemovedJointAsItWas) {
    GameObject* car = Make("Car");
    auto* carBody = car->AddComponent<Rigidbody>();
    carBody->SetIsKinematic(true);
    GameObject* hood = Make("Hood", car);
    hood->transform()->SetLocalPosition({0, 1, 1.5f});
    hood->transform()->SetLocalEulerAngles({0, 10, 0});
    hood->AddComponent<Rigidbody>();
    auto* joint = hood->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(carBody);
    joint->SetAnchor({0, 0, -0.5f});
    joint->SetAxis({1, 0, 0});
    // The arguments are the three linear motions x, y, z, then the three angular ones: the hood
    // can swing about x within limits and turn freely about z.
    joint->SetAllMotions(ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                         ConfigurableJointMotion::Locked, ConfigurableJointMotion::Limited,
                         ConfigurableJointMotion::Locked, ConfigurableJointMotion::Free);
    joint->SetLowAngularXLimit({-40.0f, 0.0f, 0.0f});
    joint->SetHighAngularXLimit({5.0f, 0.0f, 0.0f});
    // Taken while the joint still exists; the snapshot keeps its own values, as the joint is
    // destroyed before they are used.
    const JointProperties snapshot = JointProperties::Capture(*joint);

    Object::DestroyImmediate(joint);
    // The hood is detached and moved away so that the checks can tell whether ApplyTo() restores
    // parent and local position as well as the joint's settings.
    hood->transform()->SetParent(nullptr, true);
    hood->transform()->SetPosition({5, 0, 5});
    auto* rebuilt = hood->AddComponent<ConfigurableJoint>();
    snapshot.ApplyTo(*rebuilt);

    EXPECT_EQ(hood->transform()->parent(), car->transform());
    EXPECT_EQ(hood->transform()->localPosition(), glm::vec3(0, 1, 1.5f));
    EXPECT_EQ(rebuilt->connectedBody(), carBody);
    EXPECT_EQ(rebuilt->anchor(), glm::vec3(0, 0, -0.5f));
    EXPECT_EQ(rebuilt->angularXMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(rebuilt->angularZMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(rebuilt->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_FLOAT_EQ(rebuilt->lowAngularXLimit().limit, -40.0f);
    EXPECT_FLOAT_EQ(rebuilt->highAngularXLimit().limit, 5.0f);
}

TEST_F(KitPartsTest, EachButtonFollowsItsOwnFingerAndCodeCanPressGas) {
    KitSettings::Instance().mobileControlsEnabled = true;
    GameObject* go = Make("Buttons");
    auto* buttons = go->AddComponent<MobileDrivingButtons>();
    ASSERT_EQ(MobileDrivingButtons::Instance(), buttons);
    DrivingButton* gas = buttons->Button(DrivingButtonKind::Gas);
    DrivingButton* left = buttons->Button(DrivingButtonKind::Left);
    ASSERT_TRUE(gas && left);

    PointerEventData finger0, finger1;
    finger0.pointerId = 0;
    finger1.pointerId = 1;
    gas->OnPointerDown(finger0);
    left->OnPointerDown(finger1);
    // The gas button remembers which pointer pressed it and ignores an up event with another id.
    gas->OnPointerUp(finger1);  // another finger lifting does not release the gas
    EXPECT_TRUE(buttons->IsPressed(DrivingButtonKind::Gas));
    EXPECT_FLOAT_EQ(buttons->CurrentInput().steer, -1.0f);
    left->OnPointerUp(finger1);
    EXPECT_FALSE(buttons->IsPressed(DrivingButtonKind::Left));
    gas->OnPointerUp(finger0);
    EXPECT_FALSE(buttons->IsPressed(DrivingButtonKind::Gas));

    // A press from code needs no pointer and holds until code takes it back.
    buttons->SetPressed(DrivingButtonKind::Gas, true);
    EXPECT_TRUE(buttons->IsPressed(DrivingButtonKind::Gas));
    EXPECT_FLOAT_EQ(buttons->CurrentInput().gas, 1.0f);
    buttons->SetPressed(DrivingButtonKind::Gas, false);
    EXPECT_FALSE(buttons->IsPressed(DrivingButtonKind::Gas));
    // The settings are one shared instance, so the switch set above would otherwise carry over
    // into later tests.
    KitSettings::Instance().Reset();
}

}  // namespace
}  // namespace dw::test
