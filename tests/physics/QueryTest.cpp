/*
 * Places colliders at known positions and checks overlap, ray, sphere cast and closest point
 * queries against geometry worked out by hand. Most tests query straight after building the scene,
 * without a step, so they also rely on new colliders, layers and trigger flags being visible to
 * queries at once. The last test does run the simulation, dropping a box on a triangle mesh and
 * then feeding in a mesh with a bad index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace dw::test {
namespace {

using QueryTest = PhysicsFixture;

// Matches on the collider's own object, not on the body it belongs to, so a child collider counts
// for the child. An empty list gives false.
bool Has(const std::vector<Collider*>& found, GameObject* go) {
    return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->gameObject() == go; });
}

TEST_F(QueryTest, OverlapSphereHonoursItsLayerMaskAndTriggers) {
    // Its nearest face is at x = 0.7, inside the query radius of 1, while Far begins at x = 2.5.
    // OtherLayer and Zone are also 0.7 away, along y.
    GameObject* near = Box("Near", {1.2f, 0, 0}, {1, 1, 1});
    GameObject* far = Box("Far", {3, 0, 0}, {1, 1, 1});
    GameObject* other = Box("OtherLayer", {0, 1.2f, 0}, {1, 1, 1}, 1.0f);
    other->SetLayer(8);
    GameObject* zone = Box("Zone", {0, -1.2f, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

    // With no mask or trigger argument, every layer and triggers too are searched, so Zone is
    // among the three.
    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(Has(all, near) && Has(all, other) && Has(all, zone));
    EXPECT_FALSE(Has(all, far));

    // A mask holds one bit per layer; bit 8 selects layer 8.
    std::vector<Collider*> layer8 = Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask(1u << 8));
    EXPECT_EQ(layer8.size(), 1u);
    EXPECT_TRUE(Has(layer8, other));

    // The final false leaves triggers out.
    std::vector<Collider*> solid = Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), false);
    EXPECT_FALSE(Has(solid, zone));
}

TEST_F(QueryTest, OverlapSphereReportsEachChildColliderOfABody) {
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1}, 1.0f);
    // No mass, so the bumper gets no Rigidbody of its own and belongs to the car's.
    GameObject* bumper = Box("Bumper", {0, 0, 1.5f}, {1, 0.5f, 0.5f}, 0, car);
    // The sphere reaches back to z = 1.7. The bumper ends at 1.75 and is touched; the car's own
    // box ends at 0.5 and is not.
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 2.2f}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], bumper->GetComponent<Collider>());
    EXPECT_EQ(found[0]->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

// A query point and the expected answer, both in world space; the label is printed when a case
// fails.
struct ClosestCase {
    const char* what;
    glm::vec3 query;
    glm::vec3 expected;
};

TEST_F(QueryTest, ClosestPointOnBoxSphereAndCapsule) {
    // A 2×2×2 box turned 90° about y and scaled ×2 on local x (so 4 deep along world z).
    GameObject* box = Box("Box", {10, 0, 0}, {2, 2, 2});
    box->transform()->SetRotation(QuatFromEuler({0, 90, 0}));
    box->transform()->SetLocalScale({2, 1, 1});
    GameObject* ball = Make("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetCenter({0, 1, 0});
    GameObject* pill = Make("Pill");
    pill->AddComponent<CapsuleCollider>()->SetDirection(0);  // along x, height 2, radius 0.5

    // In world space the box covers x 9 to 11, y -1 to 1 and z -2 to 2. The point (12, 3, 0) is
    // clamped to (11, 1, 0), and a point inside comes back unchanged.
    const ClosestCase boxCases[] = {
        {"outside a face", {10, 0, 5}, {10, 0, 2}},
        {"outside an edge", {12, 3, 0}, {11, 1, 0}},
        {"inside", {10.5f, 0.5f, 1}, {10.5f, 0.5f, 1}},
    };
    for (const auto& c : boxCases) {
        glm::vec3 p = box->GetComponent<Collider>()->ClosestPoint(c.query);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-4f) << c.what;
    }
    // The collider's offset puts the centre at (0, 6, 0), so with radius 1 the top is at y = 7.
    const ClosestCase sphereCases[] = {
        {"above", {0, 10, 0}, {0, 7, 0}},
        {"beside", {3, 6, 0}, {1, 6, 0}},
        {"inside", {0.2f, 6, 0}, {0.2f, 6, 0}},
    };
    for (const auto& c : sphereCases) {
        glm::vec3 p = sphere->ClosestPoint(c.query);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-4f) << c.what;
    }
    // The height of 2 includes the round caps, so the ends are at x = ±1 and the straight part
    // runs from -0.5 to 0.5. The second query lies beside that part and keeps its x.
    const ClosestCase capsuleCases[] = {
        {"beyond an end", {3, 0, 0}, {1, 0, 0}},
        {"beside the middle", {0.25f, 2, 0}, {0.25f, 0.5f, 0}},
    };
    for (const auto& c : capsuleCases) {
        glm::vec3 p = pill->GetComponent<Collider>()->ClosestPoint(c.query);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-4f) << c.what;
    }
}

TEST_F(QueryTest, RaycastHitsTheNearestColliderInTheMask) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    GameObject* back = Box("Back", {0, 0, 9}, {4, 4, 1});
    wall->SetLayer(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.Get(), wall->GetComponent<Collider>());
    // The wall is 1 deep and centred at z = 5, so its front face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Every layer but 3, so the ray passes the wall and reaches the one behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask(~(1u << 3))));
    EXPECT_EQ(hit.collider.Get(), back->GetComponent<Collider>());
    // The length limit of 4 ends the ray before the face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
}

TEST_F(QueryTest, SphereCastHitsWhatARayPassesByAndSkipsTheIgnoredBodies) {
    // A post just beside the path: the ray slips past it, a sphere of 0.5 m does not.
    GameObject* post = Box("Post", {0.6f, 0, 5}, {0.4f, 4, 0.4f});
    GameObject* car = Box("Car", {0, 0, 2}, {1, 1, 1}, 100);
    // The panel has a mass and so a body of its own, although it is the car's child in the
    // hierarchy.
    Box("Panel", {0, 0, 0.7f}, {1, 1, 0.2f}, 10, car);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit, 10));
    // The post's near edge is at x = 0.4, z = 4.8. The sphere meets it when its centre is
    // sqrt(0.5² - 0.4²) = 0.3 short of that z, at 4.5, which is 1.5 from the start.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 3}, 0.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider.Get(), post->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 1.5f, 0.03f) << "the sphere meets the post's near edge 0.3 m before its face";
    EXPECT_FALSE(Physics::SphereCast({0, 0, 3}, 0.5f, {0, 0, 1}, hit, 1.0f)) << "out of reach";
    // Cast backwards from inside the car: its own body and panel are passed through when ignored.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 2}, 0.3f, {0, 0, -1}, hit, 10));
    // The hit may be the car's body or the panel's; comparing roots accepts either.
    EXPECT_EQ(hit.rigidbody.Get()->gameObject()->transform()->root(), car->transform());
    // Passing the car's transform must skip the panel's separate body as well, since the panel
    // lies in the path.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 2}, 0.3f, {0, 0, -1}, hit, 10, LayerMask::Everything(), true,
                                     car->transform()));
}

TEST_F(QueryTest, StaticTriangleMeshHoldsABodyAndRejectsBadMeshes) {
    ExpectError("index 7 is out of range");
    auto ground = std::make_shared<TriangleMeshData>();
    ground->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Two triangles cover the square, both wound so that (b - a) × (c - a) points up, towards the
    // falling box.
    ground->indices = {0, 2, 1, 0, 3, 2};
    Make("Ground")->AddComponent<MeshCollider>()->SetMesh(ground);
    GameObject* box = Box("Box", {0, 2, 0}, {1, 1, 1}, 1.0f);
    RunSeconds(2.0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);

    // A copy, so the bad index does not reach the data the ground shares.
    auto broken = std::make_shared<TriangleMeshData>(*ground);
    // Four vertices allow indices 0 to 3.
    broken->indices[4] = 7;
    Make("Broken")->AddComponent<MeshCollider>()->SetMesh(broken);
    // More than one frame, to show that the bad mesh is reported once and not on each frame.
    RunFrames(2);
    EXPECT_EQ(ErrorCount("index 7 is out of range"), 1);
}

}  // namespace
}  // namespace dw::test
