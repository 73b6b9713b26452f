/*
 * Drives trigger colliders through real physics frames and checks which enter and exit events each
 * side receives, and in what order. Objects given to Record add lines such as "Ball enter:A" to
 * the shared events list, and Of picks one receiver's lines back out of it. A scene must therefore
 * be recorded before its frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // With gravity off, a ball at rest stays inside its zone and a moving one keeps its speed,
        // so events come only from what a test does.
        PhysicsFixture::SetUp();
        Physics::SetGravity({0, 0, 0});
    }
    // The size is a full extent: a zone at x = 0 covers -1 to 1. It gets no body of its own, so an
    // overlap needs one on the other side.
    GameObject* Zone(const std::string& name, const glm::vec3& position) {
        GameObject* go = Box(name, position, {2, 2, 2});
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
    GameObject* Ball(const glm::vec3& position) {
        // Every ball has the same name, so events cannot tell two balls apart.
        GameObject* go = Make("Ball");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(0.25f);
        go->AddComponent<Rigidbody>();
        return go;
    }
    /// The events one object received, in order.
    std::vector<std::string> Of(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            // The added space makes the whole name match, and position 0 anchors it to the start:
            // "Ball enter:A" yields "enter:A" for "Ball".
            if (e.rfind(name + " ", 0) == 0)
                out.push_back(e.substr(name.size() + 1));
        }
        return out;
    }
};

TEST_F(TriggerTest, PassingThroughZonesGivesEnterThenExitOnBothSides) {
    Record(Zone("A", {0, 0, 0}));
    Record(Zone("B", {4, 0, 0}));
    GameObject* ball = Ball({-3, 0, 0});
    Record(ball);
    // In two seconds the ball covers 10 units, from x = -3 to 7, which takes it out past B's far
    // face at 5. It leaves A near 1.25 and meets B near 2.75, so the two overlaps never mix.
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    RunSeconds(2.0);
    EXPECT_EQ(Of("Ball"), (std::vector<std::string>{"enter:A", "exit:A", "enter:B", "exit:B"}));
    EXPECT_EQ(Of("A"), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(Of("B"), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5.0f, 1e-3f);  // triggers never push
}

TEST_F(TriggerTest, SwitchingEitherSideOffInsideEndsAndRestartsTheOverlap) {
    GameObject* zone = Zone("Zone", {0, 0, 0});
    Record(zone);
    GameObject* ball = Ball({0, 0, 0});
    Record(ball);
    RunFrames(3);
    EXPECT_EQ(Of("Zone"), (std::vector<std::string>{"enter:Ball"}));

    ball->SetActive(false);  // exit comes at once, while the ball still exists
    EXPECT_EQ(Of("Zone"), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    RunFrames(3);
    ball->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(Of("Zone"), (std::vector<std::string>{"enter:Ball", "exit:Ball", "enter:Ball"}));

    zone->SetActive(false);
    RunFrames(3);
    zone->SetActive(true);
    RunFrames(3);
    // Both sides see three overlaps: the first one, one after the ball returns and one after the
    // zone returns. The ball's list shows that the object being switched off gets its exit too.
    const std::vector<std::string> ball3 = {"enter:Zone", "exit:Zone", "enter:Zone", "exit:Zone", "enter:Zone"};
    const std::vector<std::string> zone3 = {"enter:Ball", "exit:Ball", "enter:Ball", "exit:Ball", "enter:Ball"};
    EXPECT_EQ(Of("Ball"), ball3);
    EXPECT_EQ(Of("Zone"), zone3);
}

TEST_F(TriggerTest, DestroyingInsideTriggerCallbacksIsSafe) {
    // The zone's handler destroys the ball; the second ball's handler destroys the zone's
    // collider at once; the third's destroys its own body. All inside one dispatch.
    GameObject* zone = Zone("Zone", {0, 0, 0});
    GameObject* first = Ball({0, 0, 0});
    Ref<GameObject> firstRef = first;
    Record(zone)->action = [&](const std::string& event) {
        // Any of the three balls can bring this event, so the reference is tested first: it turns
        // false once the first ball is gone.
        if (event == "enter:Ball" && firstRef)
            Object::Destroy(firstRef.Get());
    };
    GameObject* second = Ball({0.5f, 0, 0});
    Record(second)->action = [zone](const std::string& event) {
        if (event == "enter:Zone")
            if (auto* c = zone->GetComponent<BoxCollider>())
                Object::DestroyImmediate(c);
    };
    GameObject* third = Ball({-0.5f, 0, 0});
    // There is no filter here, so whichever event reaches the third ball first removes its body.
    Record(third)->action = [third](const std::string&) { Object::Destroy(third->GetComponent<Rigidbody>()); };
    RunFrames(5);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(zone->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(third->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(TriggerTest, TriggersNeedABodyOnOneSide) {
    Record(Zone("Zone", {0, 0, 0}));
    Box("Wall", {0, 0, 0}, {1, 1, 1});  // static inside a static trigger: nothing
    // The fifth argument gives the lift a Rigidbody. At x = 5 it starts well clear of the zone.
    GameObject* lift = Box("Lift", {5, 0, 0}, {1, 1, 1}, 1.0f);
    lift->GetComponent<Rigidbody>()->SetIsKinematic(true);
    RunFrames(3);
    EXPECT_TRUE(events.empty());
    lift->transform()->SetPosition({0.5f, 0, 0});  // a kinematic body counts
    RunFrames(3);
    EXPECT_EQ(Of("Zone"), (std::vector<std::string>{"enter:Lift"}));
}

TEST_F(TriggerTest, ATriggerOnABodyRidesAlongAndIgnoresItsOwnBody) {
    GameObject* car = Ball({-4, 0, 0});
    car->SetName("Car");
    GameObject* sensor = Make("Sensor", car);
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetIsTrigger(true);
    // The sensor's box spans z 0.5 to 1.5 while the ball reaches only 0.25, so the marker at z = 1
    // meets the sensor alone.
    sensor->transform()->SetLocalPosition({0, 0, 1});
    Record(car);
    Box("Marker", {0, 0, 1}, {0.2f, 0.2f, 0.2f});  // in the sensor's path, clear of the ball
    car->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    RunSeconds(2.0);
    // A collider on a child without a body belongs to the parent's body, which is why the car
    // receives the sensor's events.
    EXPECT_EQ(box->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_GT(car->transform()->position().x, 3.0f);  // the ball went by untouched
    EXPECT_NE(std::find(events.begin(), events.end(), "Car enter:Marker"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Car exit:Marker"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Car enter:Car"), 0);
}

}  // namespace
}  // namespace dw::test
