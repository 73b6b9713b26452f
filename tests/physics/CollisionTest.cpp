#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

/// Remembers the body's velocity before each step, to measure what the step did to it.
class VelocityProbe : public PhysicsRecorder {
public:
    glm::vec3 before{0.0f};
    glm::vec3 beforeAtHit{0.0f};
    glm::vec3 afterAtHit{0.0f};
    void FixedUpdate() override { before = GetComponent<Rigidbody>()->velocity(); }
    void OnCollisionEnter(const Collision& collision) override {
        beforeAtHit = before;
        afterAtHit = GetComponent<Rigidbody>()->velocity();
        PhysicsRecorder::OnCollisionEnter(collision);
    }
};

using CollisionTest = PhysicsFixture;

TEST_F(CollisionTest, DroppedBoxReportsTheImpulseThatStoppedIt) {
    PhysicsRecorder* floorLog = Record(Floor());
    const float mass = 3.0f;
    GameObject* box = Box("Box", {0, 2, 0}, {1, 1, 1}, mass);
    auto* probe = box->AddComponent<VelocityProbe>();
    probe->log = &events;
    RunSeconds(2.0);

    ASSERT_EQ(probe->collisions.size(), 1u);  // one begin, however long it rests there
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& hit = probe->collisions[0];
    // The contact's share of the step's velocity change (gravity's share taken out).
    glm::vec3 dv = probe->afterAtHit - probe->beforeAtHit - Physics::gravity() * Time::fixedDeltaTime();
    EXPECT_GT(-probe->beforeAtHit.y, 4.0f);  // it really fell onto the floor
    EXPECT_NEAR(glm::length(hit.impulse()), mass * glm::length(dv), 0.02f * mass * glm::length(dv));
    EXPECT_GT(hit.impulse().y, 0.0f);  // the floor pushes the box up
    EXPECT_NEAR(hit.relativeVelocity().y, probe->beforeAtHit.y, 1e-3f);
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    for (const ContactPoint& p : hit.contacts()) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
        EXPECT_LT(p.separation, 0.05f);
        EXPECT_EQ(p.thisCollider.Get(), box->GetComponent<Collider>());
    }
    // The floor sees the same collision from its side.
    const Collision& seen = floorLog->collisions[0];
    EXPECT_EQ(seen.gameObject(), box);
    EXPECT_EQ(seen.rigidbody(), box->GetComponent<Rigidbody>());
    EXPECT_NEAR(glm::distance(seen.impulse(), -hit.impulse()), 0.0f, 1e-4f);
}

TEST_F(CollisionTest, CompoundChildCollisionsReachTheChildAndTheBodyObjects) {
    PhysicsRecorder* floorLog = Record(Floor());
    GameObject* car = Make("Car");
    car->transform()->SetPosition({0, 1.5f, 0});
    car->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
    GameObject* wheel = Make("Wheel", car);
    wheel->transform()->SetLocalPosition({0, -0.75f, 0});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.5f);
    car->AddComponent<Rigidbody>()->SetMass(100);
    Record(car);
    Record(wheel);
    RunSeconds(1.0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Car hit:Floor"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Wheel hit:Floor"), 1);
    // The floor is told which collider of the car touched it, and that the car is the object.
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].collider(), wheel->GetComponent<Collider>());
    EXPECT_EQ(floorLog->collisions[0].gameObject(), car);
}

TEST_F(CollisionTest, IgnoredLayerPairsPassThrough) {
    GameObject* floor = Floor();
    floor->SetLayer(9);
    GameObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1.0f);
    box->SetLayer(8);
    Record(box);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    RunSeconds(1.0);
    EXPECT_LT(box->transform()->position().y, -1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(CollisionTest, HandlersMayDestroyEitherSide) {
    // Three falling boxes whose handlers destroy themselves, the floor's collider at once, and the
    // other box's whole object, all inside collision callbacks of the same step.
    GameObject* floor = Floor();
    GameObject* a = Box("A", {-2, 0.6f, 0}, {1, 1, 1}, 1.0f);
    GameObject* b = Box("B", {2, 0.6f, 0}, {1, 1, 1}, 1.0f);
    GameObject* c = Box("C", {0, 0.6f, 0}, {1, 1, 1}, 1.0f);
    Ref<GameObject> bRef = b;
    Record(a)->action = [&](const std::string&) {
        Object::DestroyImmediate(floor->GetComponent<BoxCollider>());
        if (GameObject* other = bRef.Get())
            Object::Destroy(other);
    };
    Record(b)->action = [b](const std::string&) { Object::Destroy(b); };
    Record(c)->action = [c](const std::string&) { Object::Destroy(c->GetComponent<Rigidbody>()); };
    RunSeconds(0.5);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(c->GetComponent<Rigidbody>(), nullptr);
    RunSeconds(1.0);  // without its collider the floor no longer holds A
    EXPECT_LT(a->transform()->position().y, -1.0f);
}

}  // namespace
}  // namespace dw::test
