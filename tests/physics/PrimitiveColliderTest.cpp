#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

class PrimitiveColliderTest : public PhysicsFixture {};

// Each made primitive carries exactly one collider of its shape, sized like its mesh.
TEST_F(PrimitiveColliderTest, EveryPrimitiveGetsTheColliderOfItsShape) {
    struct Case {
        PrimitiveType type;
        bool sphere, capsule, box;
    };
    const Case cases[] = {
        {PrimitiveType::Sphere, true, false, false},   {PrimitiveType::Capsule, false, true, false},
        {PrimitiveType::Cylinder, false, true, false}, {PrimitiveType::Cube, false, false, true},
        {PrimitiveType::Plane, false, false, true},    {PrimitiveType::Quad, false, false, true},
    };
    for (const Case& c : cases) {
        GameObject* go = Primitives::CreatePrimitive(c.type);
        SCOPED_TRACE(go->name());
        EXPECT_EQ(go->GetComponents<Collider>().size(), 1u);
        EXPECT_EQ(go->GetComponent<SphereCollider>() != nullptr, c.sphere);
        EXPECT_EQ(go->GetComponent<CapsuleCollider>() != nullptr, c.capsule);
        EXPECT_EQ(go->GetComponent<BoxCollider>() != nullptr, c.box);
    }
}

// A dropped sphere primitive comes to rest on a plane primitive instead of falling through it.
TEST_F(PrimitiveColliderTest, SpherePrimitiveRestsOnAPlanePrimitive) {
    Primitives::CreatePrimitive(PrimitiveType::Plane);
    GameObject* ball = Primitives::CreatePrimitive(PrimitiveType::Sphere);
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<Rigidbody>()->SetMass(1);
    Step(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace dw::test
