/*
 * Sends hits of known impulse to body panels hung on a test car and checks how strength, joint and
 * parent change as a panel goes from locked to loose to detached, and how repair brings it back.
 * The order of set-up matters: a test that sends hits first adds the panel, then calls
 * damage->Initialize so that the dispatch knows it, then runs two frames so that its first-frame
 * work and joint lock are done. The expected numbers follow from a strength of 100 unless the
 * content sets another, and a loss of 5 per unit of impulse for each contact point within reach.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/vehicles/DetachablePart.h"
#include "tests/game/vehicles/CrashCarFixture.h"

namespace Velmora::Dentwork::Vehicles::Core {
namespace {

using dw::ConfigurableJoint;

class DetachablePartTest : public test::CrashCarFixture {
protected:
    // Derived by StateOf from the joint and the parent, not read from the panel. Loose stands for
    // an attached panel whose joint motions differ in any way from fully locked.
    enum class State { Locked, Loose, Detached };

    // Local to the car. The repair test compares a rebuilt panel's local position with it, and the
    // first-frame test places its centre of mass marker relative to it.
    const glm::vec3 doorPlace{-0.95f, 0.75f, 0.6f};

    // The door comes back active with its content already read, but it is not locked until frames
    // have run, and hits need a damage->Initialize after this call.
    DetachablePart* AddDoor(const nlohmann::json& fields = nlohmann::json::object()) {
        return AddPanel("Door", DamageablePartType::Door_FL, doorPlace, fields);
    }

    // A hit through the kit's panel dispatch, from contact points offset from the panel.
    void Hit(DetachablePart* panel, float impulse,
             const std::vector<glm::vec3>& offsets = {glm::vec3(0.0f)}) {
        std::vector<dw::ContactPoint> contacts;
        for (const glm::vec3& offset : offsets) {
            dw::ContactPoint c;
            // Contact points are in world space, so an offset is the distance from the panel's
            // origin along the world axes, whatever the car's position.
            c.point = panel->transform()->position() + offset;
            contacts.push_back(c);
        }
        // The collision itself is left empty: the contact points and the impulse are handed over
        // separately.
        damage->DispatchToPanels(dw::Collision(), contacts, impulse);
    }

    // Reads the state and also checks that its signs agree: a broken panel must have neither joint
    // nor parent, an attached one must hang on the car and own a joint. Call it a frame after the
    // hit that breaks a panel, because the joint is still there until that frame ends.
    State StateOf(DetachablePart* panel) {
        auto* joint = panel->GetComponent<ConfigurableJoint>();
        if (panel->IsBroken()) {
            EXPECT_EQ(joint, nullptr);
            EXPECT_EQ(panel->transform()->parent(), nullptr);
            return State::Detached;
        }
        EXPECT_EQ(panel->transform()->parent(), car->transform());
        if (!joint) {
            ADD_FAILURE() << "an attached panel without a joint";
            return State::Detached;
        }
        // Strength plays no part here, so a panel at full strength that was never locked also
        // counts as Loose.
        return Motions(*joint) == kLocked ? State::Locked : State::Loose;
    }
};

// The damage module hands hits only to the panels it finds in the vehicle's tree, so a body panel
// the kit does not recognise would never lose strength, loosen or come off.
TEST_F(DetachablePartTest, DamageModuleListsTheVehiclesBodyPanels) {
    dw::GameObject* door = Make("Door_FL", car);
    door->transform()->SetLocalPosition({-0.9f, 0.75f, 0.6f});
    auto* panel = door->AddComponent<DetachablePart>();
    dw::GameObject* hood = Make("Hood", car);
    hood->SetActive(false);  // inactive panels are listed too
    auto* hoodPanel = hood->AddComponent<DetachablePart>();

    damage->Initialize(*controller, {});

    ASSERT_EQ(damage->panels().size(), 2u);
    EXPECT_EQ(damage->panels()[0].Get(), panel);
    EXPECT_EQ(damage->panels()[1].Get(), hoodPanel);
    // The reach for contact points, in metres from the panel. The hit cases below test both sides
    // of it, with offsets of 1.0 and 0.99.
    EXPECT_FLOAT_EQ(static_cast<dw::DamagePanel*>(panel)->MaxContactMagnitude(), 1.0f);
}

TEST_F(DetachablePartTest, HitsLowerTheStrengthAndMoveThePanelThroughItsStates) {
    struct Step {
        float impulse;
        std::vector<glm::vec3> offsets;
        float strength;
        State state;
    };
    const std::vector<glm::vec3> one{glm::vec3(0.0f)};
    struct Case {
        const char* what;
        nlohmann::json fields;
        // Steps run in order on one panel, so the losses add up. With the default factor, impulse
        // 3 on one point costs 3 * 5 = 15 and leaves 85; two points in reach cost 30 and leave 70.
        // With impulseFactor 0.5, impulse 4 costs only 2. Impulse 13 costs 65 and leaves exactly
        // 35, which is already loose.
        std::vector<Step> steps;
    } cases[] = {
        {"one near contact point", {}, {{3, one, 85, State::Locked}}},
        {"two near contact points", {}, {{3, {{0, 0, 0}, {0, 0.2f, 0}}, 70, State::Locked}}},
        {"a point exactly at the reach misses", {}, {{3, {{0, 0, 1.0f}}, 100, State::Locked}}},
        {"a point just inside the reach hits", {}, {{3, {{0, 0, 0.99f}}, 85, State::Locked}}},
        {"the impulse factor scales the loss", {{"impulseFactor", 0.5}}, {{4, one, 98, State::Locked}}},
        {"down to the loose point, equality included", {}, {{13, one, 35, State::Loose}}},
        {"loose stays loose on later hits", {}, {{13, one, 35, State::Loose}, {2, one, 25, State::Loose}}},
        {"never below zero; comes off at the detach point",
         {{"strength", 10}},
         {{5, one, 0, State::Detached}}},
        {"a panel that came off ignores hits",
         {{"strength", 10}},
         {{5, one, 0, State::Detached}, {5, one, 0, State::Detached}}},
        {"not breakable: stays on, loose, at zero",
         {{"strength", 10}, {"isBreakable", false}},
         {{5, one, 0, State::Loose}, {5, one, 0, State::Loose}}},
        {"detach point above the loose point: straight off",
         {{"detachPoint", 50}},
         {{9, one, 55, State::Locked}, {2, one, 45, State::Detached}}},
        {"a custom loose point",
         {{"loosePoint", 80}},
         {{3, one, 85, State::Locked}, {1, one, 80, State::Loose}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new door, and Initialize must follow so that the module lists
        // this door and not the one destroyed by the previous case.
        DetachablePart* panel = AddDoor(c.fields);
        damage->Initialize(*controller, {});
        RunFrames(2);  // first frame, then the lock at the next physics step
        ASSERT_EQ(StateOf(panel), State::Locked);
        for (const Step& step : c.steps) {
            Hit(panel, step.impulse, step.offsets);
            // Strength is checked before the frame runs, since the hit lowers it at once; only the
            // removal of the joint has to wait.
            EXPECT_FLOAT_EQ(panel->Strength(), step.strength);
            RunFrames(1);  // a removed joint is gone at the end of the frame
            EXPECT_EQ(StateOf(panel), step.state);
        }
        // A panel that came off is no longer a child of the car, so it is destroyed directly to
        // keep it out of the next case.
        dw::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(DetachablePartTest, PanelThatCameOffKeepsItsPlaceAndIsSwitchedOffAfterItsDelay) {
    struct Case {
        nlohmann::json fields;
        double delay;
    } cases[] = {{{{"strength", 10}}, 5.0}, {{{"strength", 10}, {"deactiveAfterSeconds", 1.5}}, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        DetachablePart* panel = AddDoor(c.fields);
        damage->Initialize(*controller, {});
        RunFrames(2);
        // Taken just before the hit and compared before another frame runs, so gravity cannot move
        // the freed panel in between. The world position must survive the loss of the parent.
        const glm::vec3 before = panel->transform()->position();
        // Impulse 5 costs 25, more than the strength of 10, so one hit is enough to detach the
        // door.
        Hit(panel, 5);
        ASSERT_TRUE(panel->IsBroken());
        EXPECT_EQ(panel->transform()->parent(), nullptr);
        EXPECT_NEAR(glm::distance(panel->transform()->position(), before), 0.0f, 1e-4f);
        // The two checks enclose the delay by a tenth of a second: with the default of 5 s the
        // panel is still on at 4.9 s and off by 5.1 s.
        RunSeconds(c.delay - 0.1);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        dw::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(DetachablePartTest, RepairLocksAnAttachedPanelAtItsStartAndPutsBackOneThatCameOff) {
    struct Case {
        const char* what;
        float impulse;
        double waitBeforeRepair;
        float strengthAfter;
        bool brokenAfter;
        State stateAfter;
    } cases[] = {
        {"locked and dented", 2, 0.1, 80, false, State::Locked},
        {"loose", 12, 0.1, 80, false, State::Locked},
        {"came off", 20, 0.1, 0, true, State::Loose},
        {"came off and switched off", 20, 6.0, 0, true, State::Loose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From a strength of 80, impulse 2 leaves 70 (locked), 12 leaves 20 (loose), and 20 would
        // cost 100, so the strength stops at 0 and the door comes off. The wait of 6 s in the last
        // case outlasts the default switch-off delay of 5 s.
        DetachablePart* panel = AddDoor({{"strength", 80}});
        damage->Initialize(*controller, {});
        RunFrames(2);
        Hit(panel, c.impulse);
        RunSeconds(c.waitBeforeRepair);

        controller->Repair();  // the kit calls every panel's repair
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        // One repair refills a panel that is still attached. For one that came off, the first
        // repair only puts it back on the car with a new joint: it stays broken at strength 0
        // until a second repair.
        EXPECT_FLOAT_EQ(panel->Strength(), c.strengthAfter);
        EXPECT_EQ(panel->IsBroken(), c.brokenAfter);
        auto* joint = panel->GetComponent<ConfigurableJoint>();
        ASSERT_NE(joint, nullptr);
        // A rebuilt joint without its connected body would hold the door to the world instead of
        // the car.
        EXPECT_EQ(joint->connectedBody(), car->GetComponent<dw::Rigidbody>());
        EXPECT_EQ(panel->transform()->parent(), car->transform());
        if (c.brokenAfter) {
            // Put back where it sat at its first frame, with the template's joint (its loose motions).
            EXPECT_NEAR(glm::distance(panel->transform()->localPosition(), doorPlace), 0.0f, 1e-4f);
            EXPECT_EQ(Motions(*joint), kLoose);
            EXPECT_FLOAT_EQ(joint->angularYLimit().limit, 60.0f);
            // A second repair finds the joint and restores the panel fully.
            controller->Repair();
            EXPECT_FALSE(panel->IsBroken());
            EXPECT_FLOAT_EQ(panel->Strength(), 80.0f);
        }
        EXPECT_EQ(Motions(*joint), kLocked);
        // A panel put back within its switch-off delay stays on.
        RunSeconds(6.0);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        dw::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(DetachablePartTest, FirstFrameSetsUpTheBodyAndTheJointAndLocksItUnlessToldNot) {
    struct Case {
        nlohmann::json fields;
        float massScale;
        bool locksAtStart;
    } cases[] = {
        {{}, 0.0f, true},
        {{{"dontAffectVehiclePhysics", false}}, 1.0f, true},
        {{{"lockAtStart", false}}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        // The marker must exist before the door is added, because the reference to it is looked up
        // by path while the door's content is read. It is destroyed with each case so that the
        // path finds the new one.
        dw::GameObject* marker = Make("COM", car);
        marker->transform()->SetLocalPosition(doorPlace + glm::vec3(0, -0.1f, 0.3f));
        // A copy, because the case is const. Where a case has no fields the value is null, and
        // assigning a key turns it into an object.
        nlohmann::json fields = c.fields;
        fields["COM"] = {{"ref", "Car/COM"}};
        DetachablePart* panel = AddDoor(fields);
        auto* joint = panel->GetComponent<ConfigurableJoint>();
        auto* body = panel->GetComponent<dw::Rigidbody>();

        RunFrames(1);
        EXPECT_EQ(body->interpolation(), dw::RigidbodyInterpolation::Interpolate);
        EXPECT_FLOAT_EQ(joint->connectedMassScale(), c.massScale);
        // The marker and the door share the car as parent and the door is not rotated, so the
        // centre of mass in the door's own space is simply the marker's offset, (0, -0.1, 0.3).
        const glm::vec3 com = body->centerOfMass();
        EXPECT_NEAR(com.y, -0.1f, 1e-4f);
        EXPECT_NEAR(com.z, 0.3f, 1e-4f);
        // The lock comes at a physics step after the first frame, so the motions are read only
        // after further frames.
        RunFrames(2);
        EXPECT_EQ(Motions(*joint), c.locksAtStart ? kLocked : kLoose);
        dw::Object::DestroyImmediate(panel->gameObject());
        dw::Object::DestroyImmediate(marker);
    }
}

// A loose panel is turned by its torque in proportion to how fast it moves forward; above the
// loose point, or without a torque, it stays shut on a car driving straight ahead, even when its
// joint would let it swing.
TEST_F(DetachablePartTest, LoosePanelIsSpunByItsTorqueWhileTheCarDrivesOn) {
    struct Case {
        const char* what;
        float strength;
        float torque;
        bool swings;
    } cases[] = {
        {"loose, with a torque", 30, 40, true},
        {"loose, no torque", 30, 0, false},
        {"above the loose point, with a torque", 100, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case drove the car away, so each run starts again from the same place and
        // heading.
        car->transform()->SetPositionAndRotation({0, 0.3f, 0}, glm::quat(1, 0, 0, 0));
        // Not locked at the first frame: every case keeps the joint's free motions.
        DetachablePart* panel = AddDoor(
            {{"strength", c.strength}, {"lockAtStart", false}, {"addTorqueAfterLoose", {0, c.torque, 0}}});
        damage->Initialize(*controller, {});
        RunFrames(2);
        // Holds for the case at strength 100 too, since only the joint's motions are looked at.
        // This proves that a door which stays shut later is not held by a lock.
        ASSERT_EQ(StateOf(panel), State::Loose);
        dw::DrivingInput gas;
        gas.gas = 1.0f;
        controller->SetInputOverride(gas);
        RunSeconds(2.0);
        // Without this the car would keep accelerating through the two seconds meant for coming to
        // rest.
        controller->ClearInputOverride();
        // The door's rotation as seen from the car, so that turning or pitching of the car itself
        // does not count as swing. The joint allows up to 60 degrees; 20 and 2 separate a clear
        // swing from joint give.
        const glm::quat relative =
            glm::inverse(car->transform()->rotation()) * panel->transform()->rotation();
        const float angle = glm::degrees(glm::angle(relative));
        if (c.swings)
            EXPECT_GT(angle, 20.0f);
        else
            EXPECT_LT(angle, 2.0f);
        dw::Object::DestroyImmediate(panel->gameObject());
        RunSeconds(2.0);  // come to rest
    }
}

TEST_F(DetachablePartTest, PanelWithoutAJointWarnsDisablesItselfAndOnlyLosesStrength) {
    // Built by hand because AddPanel would add a joint.
    dw::GameObject* go = MakePart("Hood", {0, 1.1f, 1.4f});
    go->AddComponent<dw::Rigidbody>()->SetMass(15.0f);
    go->AddComponent<dw::BoxCollider>()->SetSize({1.6f, 0.08f, 1.0f});
    auto* panel = go->AddComponent<DetachablePart>();
    AddPartComponent(go, DamageablePartType::Hood);
    go->SetActive(true);
    damage->Initialize(*controller, {});
    RunFrames(2);

    EXPECT_TRUE(log->Contains(dw::LogLevel::Warning, "Configurable Joint not found for Hood!"));
    EXPECT_FALSE(panel->enabled());
    // Impulse 30 would cost 150, so the strength ends at 0. Even there the panel must not count as
    // broken, and it stays on the car.
    Hit(panel, 30);  // the dispatch still reaches it
    EXPECT_FLOAT_EQ(panel->Strength(), 0.0f);
    EXPECT_FALSE(panel->IsBroken());
    EXPECT_EQ(go->transform()->parent(), car->transform());
    // Nothing to rebuild from: a repair must not pin the panel to the world with a bare joint.
    controller->Repair();
    EXPECT_EQ(go->GetComponent<ConfigurableJoint>(), nullptr);
}

}  // namespace
}  // namespace Velmora::Dentwork::Vehicles::Core
