/*
 * Checks how a hit becomes damage: the raw impulse is scaled, panels in reach lose strength, mesh
 * vertices are pushed, wheels and panels come off as wreck pieces, and Repair undoes it. The
 * module keeps an undamaged and a damaged copy of each mesh's vertices, and the drawn mesh moves
 * towards the damaged one over several frames, so tests wait before comparing it. Some tests call
 * one step directly for exact numbers; others throw a real ball. Initialize takes in the panels
 * and meshes, so tests that call it add their parts first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehiclekit/DamagePanel.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/ReplayRecorder.h"
#include "tests/vehiclekit/CarFixture.h"

namespace dw::test {
namespace {

// A panel that loses 5 strength per unit of impulse per hit, as the game's panels do.
class StrengthPanel : public Behaviour, public DamagePanel {
public:
    float strength = 100.0f;
    float reach = 1.0f;
    int repairs = 0;
    float MaxContactMagnitude() const override { return reach; }
    // With the impulse of 3 used below, one hit costs 15.
    void OnCollision(const Collision&, float impulse) override { strength -= 5.0f * impulse; }
    void OnRepair() override { ++repairs; }
};

// Compares bytes, so even 0.0 and -0.0 differ. It holds only where values were copied or computed
// in exactly the same way; the size check comes first so that memcmp stays within both arrays.
bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}

class DamageModuleTest : public CarFixture {
protected:
    // Throws a heavy ball at the car's left side, level with `z`.
    GameObject* ThrowBallAt(float z, int layer = 0) {
        // Without gravity the ball keeps its height of 0.8 m. At 25 m/s it covers the 4 m to the
        // car's middle in 0.16 s, well within the half second the callers run.
        GameObject* ball = Make("Ball");
        ball->SetLayer(layer);
        ball->transform()->SetPosition({-4.0f, 0.8f, z});
        ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetMass(400);
        body->SetUseGravity(false);
        body->SetVelocity({25, 0, 0});
        return ball;
    }
    StrengthPanel* AddPanel(const std::string& name, const glm::vec3& localPosition) {
        GameObject* go = Make(name, car);
        go->transform()->SetLocalPosition(localPosition);
        return go->AddComponent<StrengthPanel>();
    }
};

TEST_F(DamageModuleTest, DerivedImpulseScalesFiltersAndCaps) {
    struct Case {
        glm::vec3 impulse;
        float minimum;
        float expected;
    } cases[] = {
        {{30000, 0, 0}, 0.0f, 3.0f},    {{0, -40000, 30000}, 1.0f, 5.0f},
        {{3000, 0, 0}, 0.5f, 0.0f},  // 0.3 is below the minimum
        {{1e9f, 0, 0}, 0.0f, 10000.0f}, {{0, 0, 0}, 0.0f, 0.0f},
    };
    // The length of the vector counts, divided by 10000: (0, -40000, 30000) is 50000 long and
    // gives 5. A result below the minimum becomes 0, and 1e9 would give 100000 but is capped at
    // 10000.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DamageModule::DerivedImpulse(c.impulse, c.minimum), c.expected) << c.impulse.x;
}

TEST_F(DamageModuleTest, PanelsTakeOneHitPerContactPointStrictlyInsideTheirReach) {
    StrengthPanel* panel = AddPanel("Door", {2, 1, 0});
    panel->reach = 1.5f;
    // Shares the door's place, so only its being inactive can keep hits away from it.
    StrengthPanel* hidden = AddPanel("Hidden", {2, 1, 0});
    hidden->gameObject()->SetActive(false);
    damage->Initialize(*controller, {});
    ASSERT_EQ(damage->panels().size(), 2u);  // inactive panels are listed too

    auto at = [](glm::vec3 p) {
        ContactPoint c;
        c.point = p;
        return c;
    };
    const glm::vec3 door(2, 1, 0);
    // Each point in reach costs 5 * 3 = 15 strength, so one leaves 85 and two leave 70. A point at
    // exactly 1.5 m is out of reach and costs nothing.
    struct Case {
        const char* what;
        std::vector<ContactPoint> contacts;
        float expected;
    } cases[] = {
        {"one point in range", {at(door + glm::vec3(0.5f, 0, 0))}, 85.0f},
        {"two points in range", {at(door), at(door + glm::vec3(0, 0.2f, 0))}, 70.0f},
        {"exactly at the reach", {at(door + glm::vec3(0, 0, 1.5f))}, 100.0f},
        {"one near, one far", {at(door), at(door + glm::vec3(3, 0, 0))}, 85.0f},
    };
    // Left empty: the hits are counted from the contact list passed beside it.
    const Collision collision;
    for (const Case& c : cases) {
        panel->strength = 100.0f;
        damage->DispatchToPanels(collision, c.contacts, 3.0f);
        EXPECT_FLOAT_EQ(panel->strength, c.expected) << c.what;
    }
    EXPECT_FLOAT_EQ(hidden->strength, 100.0f);
}

// The ball is on layer 3, and ~(1u << 3) admits every layer but that one. The filter stops the
// dent but not the event, which is why the last case still expects one.
TEST_F(DamageModuleTest, PlayerEventComesBeforeTheDentOnlyForThePlayerAndTheFilterHolds) {
    struct Case {
        const char* what;
        bool player;
        LayerMask filter;
        int expectedEvents;
        bool expectDent;
    } cases[] = {
        {"not the player", false, LayerMask::Everything(), 0, true},
        {"the player", true, LayerMask::Everything(), 1, true},
        {"ball's layer filtered out", true, LayerMask(~(1u << 3)), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous ball has pushed the car, so it is set back and left to settle. Repair then
        // clears the old dent; without it the event would find the vertices already damaged.
        car->transform()->SetPosition({0, 0.3f, 0});
        car->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        RunSeconds(0.5);
        controller->Repair();
        damage->damageFilter = c.filter;
        damage->wheelDamage = false;
        CarController::SetPlayerVehicle(c.player ? controller : nullptr);
        int events = 0;
        bool sawUndamaged = false;
        // The handler compares the two vertex copies at the moment of the event: had the dent come
        // first, they would differ. It captures locals of this round by reference, so it must be
        // unsubscribed before the round ends.
        const SubscriptionId id =
            CarController::OnPlayerCollision().Subscribe([&](CarController& who, const Collision& hit) {
                ++events;
                EXPECT_EQ(&who, controller);
                EXPECT_GT(hit.contactCount(), 0);
                const VertexDamage& copies = damage->vertexCopies(0);
                sawUndamaged = SameBits(copies.damaged(), copies.undamaged());
            });
        GameObject* ball = ThrowBallAt(0.0f, 3);
        RunSeconds(0.5);
        CarController::OnPlayerCollision().Unsubscribe(id);
        Object::DestroyImmediate(ball);

        EXPECT_EQ(events, c.expectedEvents);
        // Without an event the handler never ran and sawUndamaged is still false, which says
        // nothing about order.
        if (events > 0) {
            EXPECT_TRUE(sawUndamaged);
        }
        ASSERT_TRUE(damage->isInitialized());
        EXPECT_EQ(damage->vertexCopies(0).IsDamaged(), c.expectDent);
        if (c.expectDent) {
            RunSeconds(1.0);  // the drawn mesh follows the damaged copy
            EXPECT_TRUE(SameBits(bodyMesh->mesh()->vertices(), damage->vertexCopies(0).damaged()));
        }
    }
}

TEST_F(DamageModuleTest, InitializeKeepsReadableMeshesOutsideTheWheels) {
    GameObject* glass = Make("Glass", car);
    Mesh* unreadable = Own(Primitives::CreateMesh(PrimitiveType::Cube));
    unreadable->SetReadable(false);
    glass->AddComponent<MeshFilter>()->SetSharedMesh(unreadable);
    // Offers every mesh filter under the car, inactive ones included, so the choice is left to
    // Initialize.
    damage->Initialize(*controller, car->GetComponentsInChildren<MeshFilter>(true));
    ASSERT_EQ(damage->deformableMeshes().size(), 1u);
    EXPECT_EQ(damage->deformableMeshes()[0], bodyMesh);
}

// The push is 1.5 * 2 / 50 = 0.06 long. The 20° tilt tells the root's up apart from plain (0, 1,
// 0), and randomisation is off so that the result is exact. The full push is expected with
// maxDamage at 0, so 0 does not hold vertices in place.
TEST_F(DamageModuleTest, ClosestMeshPushesAlongTheRootsUpByImpulseTimesMultiplierOverFifty) {
    car->transform()->SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    damage->vertexRandomisation = 0.0f;
    damage->damageRadius = 0.3f;
    damage->damageMultiplier = 2.0f;
    damage->maxDamage = 0.0f;
    damage->Initialize(*controller, {bodyMesh});
    const glm::vec3 point = bodyMesh->transform()->TransformPoint({0.9f, 0.35f, 0.0f});  // a top corner edge
    damage->DamageClosestMesh(point, 1.5f);

    const VertexDamage& copies = damage->vertexCopies(0);
    const glm::vec3 expected = car->transform()->rotation() * glm::vec3(0, 1, 0) * (1.5f * 2.0f / 50.0f);
    const glm::vec3 local = bodyMesh->transform()->InverseTransformPoint(point);
    int moved = 0;
    for (size_t i = 0; i < copies.undamaged().size(); ++i) {
        const glm::vec3 delta = copies.damaged()[i] - copies.undamaged()[i];
        // Distance is measured in the mesh's own space and from the undamaged vertex. Vertices
        // outside the radius must not move at all, hence the exact comparison in the other branch.
        if (glm::distance(copies.undamaged()[i], local) < 0.3f) {
            ++moved;
            EXPECT_NEAR(glm::distance(delta, expected), 0.0f, 1e-6f) << i;
        } else {
            EXPECT_EQ(delta, glm::vec3(0.0f)) << i;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(damage->isDeforming());

    // The drawn mesh settles on the dented copy, scuffed by depth, with the normals of its new shape.
    RunSeconds(1.0);
    EXPECT_FALSE(damage->isDeforming());
    Mesh* drawn = bodyMesh->mesh();
    ASSERT_TRUE(SameBits(drawn->vertices(), copies.damaged()));
    ASSERT_EQ(drawn->colors().size(), copies.undamaged().size());
    // The scuff colour blends in by the push as a share of scuffDepth; vertices that did not move
    // stay white.
    const float depth = glm::length(expected) / damage->scuffDepth;
    for (size_t i = 0; i < copies.undamaged().size(); ++i) {
        const bool dented = copies.damaged()[i] != copies.undamaged()[i];
        const Color want = dented ? Color::Lerp(Color::White(), damage->scuffColor, depth) : Color::White();
        EXPECT_NEAR(drawn->colors()[i].g, want.g, 1e-5f) << i;
    }
    // Kept as a copy, because the next line overwrites the mesh's normals. Equal bits mean the
    // drawn ones already were those of a full recalculation.
    const std::vector<glm::vec3> normals = drawn->normals();
    drawn->RecalculateNormals();
    EXPECT_TRUE(SameBits(normals, drawn->normals()));
}

// While a dent settles the drawn mesh is only partly recomputed each frame: its box must still hold
// every vertex (or the camera culls a dented panel), and its shading, redone every other frame, may
// trail the moving surface only slightly (about 3°; 19° if it waited for the dent to arrive); at
// rest both are what a full recomputation gives.
TEST_F(DamageModuleTest, SettlingMeshKeepsItsBoxAroundItAndItsNormalsCloseToItsShape) {
    damage->vertexRandomisation = 0.0f;
    damage->damageRadius = 0.6f;
    damage->damageMultiplier = 4.0f;
    damage->Initialize(*controller, {bodyMesh});
    const glm::vec3 corner = bodyMesh->transform()->TransformPoint({0.9f, 0.35f, 1.0f});
    damage->DamageClosestMesh(corner, 2.0f);
    Mesh* drawn = bodyMesh->mesh();
    // A second mesh given the same vertices each frame and recomputed in full, as the measure for
    // the drawn one.
    std::unique_ptr<Mesh> exact = drawn->Clone();
    float worstDot = 1.0f;
    int frames = 0;
    // The limit of 600 frames turns a dent that never settles into a failure instead of an endless
    // loop.
    for (; damage->isDeforming() && frames < 600; ++frames) {
        RunFrames(1);
        const Bounds box = drawn->bounds();
        // Clamping a vertex to the box gives the nearest point inside it, so a vertex may stick
        // out only by rounding, up to 1e-5.
        for (const glm::vec3& v : drawn->vertices())
            ASSERT_TRUE(box.Contains(v) || glm::distance(glm::clamp(v, box.min(), box.max()), v) < 1e-5f)
                << "frame " << frames;
        exact->SetVertices(drawn->vertices());
        exact->RecalculateNormals();
        // The dot product of two unit normals is the cosine of the angle between them, so the
        // smallest one over all frames and vertices is the worst lag. The limit, cos 4°, is about
        // 0.998.
        for (size_t i = 0; i < drawn->normals().size(); ++i)
            worstDot = std::min(worstDot, glm::dot(drawn->normals()[i], exact->normals()[i]));
    }
    EXPECT_GT(frames, 10) << "the dent blends in over frames";
    EXPECT_FALSE(damage->isDeforming());
    EXPECT_GT(worstDot, std::cos(glm::radians(4.0f))) << "normals trailed the surface by more than 4°";
    exact->RecalculateBounds();
    EXPECT_EQ(drawn->bounds().center, exact->bounds().center);
    EXPECT_EQ(drawn->bounds().extents, exact->bounds().extents);
    EXPECT_TRUE(SameBits(drawn->normals(), exact->normals()));
}

TEST_F(DamageModuleTest, HeavyHitNearAWheelTakesItOffAndRepairPutsEverythingBack) {
    StrengthPanel* panel = AddPanel("Fender", {-0.9f, 0.8f, 1.35f});
    RunSeconds(0.5);
    damage->Initialize(*controller, car->GetComponentsInChildren<MeshFilter>(true));
    // Copied before the ball flies, as the shape that Repair must bring back bit for bit.
    const std::vector<glm::vec3> original = bodyMesh->mesh()->vertices();
    // So large that the hit is sure to use up the wheel's health of 100.
    damage->wheelDamageMultiplier = 1e6f;
    GameObject* ball = ThrowBallAt(1.35f);
    RunSeconds(0.5);
    // Removed so that it cannot strike the car again during the next second or after the repair.
    Object::DestroyImmediate(ball);

    EXPECT_FALSE(wheels[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(wheels[0]->health, 0.0f);
    ASSERT_EQ(damage->wreckPieces().size(), 1u);
    EXPECT_NE(damage->wreckPieces()[0]->GetComponent<Rigidbody>(), nullptr);
    EXPECT_LT(panel->strength, 100.0f);
    RunSeconds(1.0);  // the car keeps working on three wheels
    EXPECT_FALSE(SameBits(bodyMesh->mesh()->vertices(), original));

    controller->Repair();
    RunFrames(1);
    EXPECT_TRUE(wheels[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(wheels[0]->health, 100.0f);
    EXPECT_TRUE(damage->wreckPieces().empty());
    EXPECT_EQ(panel->repairs, 1);
    EXPECT_TRUE(SameBits(bodyMesh->mesh()->vertices(), original));
    EXPECT_TRUE(SameBits(damage->vertexCopies(0).damaged(), original));
}

TEST_F(DamageModuleTest, LooseWheelRollsAwayOnItsTyreTurningAsItTurned) {
    damage->Initialize(*controller, car->GetComponentsInChildren<MeshFilter>(true));
    RunSeconds(0.5);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 12});
    RunFrames(2);
    // Read after the two frames, since the car may no longer do exactly 12 m/s. At 12 the spin
    // would be 12 / 0.35, about 34 rad/s; the sign is dropped below because the axle may point
    // either way.
    const float speed = car->GetComponent<Rigidbody>()->velocity().z;
    damage->DetachWheel(*wheels[0]);
    ASSERT_EQ(damage->wreckPieces().size(), 1u);
    GameObject* loose = damage->wreckPieces()[0];
    ASSERT_NE(loose->GetComponent<CylinderCollider>(), nullptr);
    auto* body = loose->GetComponent<Rigidbody>();
    // Rolling on a 0.35 m tyre: speed / radius round the axle.
    EXPECT_NEAR(std::fabs(glm::dot(body->angularVelocity(), loose->transform()->right())), speed / 0.35f,
                1.0f);
    const float startZ = loose->transform()->position().z;
    RunSeconds(1.0);
    EXPECT_GT(loose->transform()->position().z - startZ, 6.0f);  // it rolled on, not skidded to a stop
    EXPECT_LT(loose->transform()->position().y, 0.6f);
}

TEST_F(DamageModuleTest, PanelsThatCameOffStayAsPiecesUpToTheCapOldestOutOfViewFirst) {
    // Its destructor resets the settings even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { KitSettings::Instance().Reset(); }
    } restore;
    // Three panels come off, so one piece has to go. Panel0 is the oldest but in view; Panel1 lies
    // behind the camera at z -20 and is the one dropped.
    KitSettings::Instance().maxWreckPieces = 2;
    GameObject* rig = Make("Camera");
    rig->AddComponent<Camera>();
    rig->transform()->SetPosition({0, 2, -10});  // looks along +z at the car
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        StrengthPanel* panel = AddPanel("Panel" + std::to_string(i), {0, 1.2f, 0});
        GameObject* go = panel->gameObject();
        go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.1f, 0.6f});
        go->AddComponent<Rigidbody>()->SetMass(8);
        go->AddComponent<MeshFilter>()->SetSharedMesh(
            Own(Primitives::SubdividedBox({0.8f, 0.1f, 0.6f}, {4, 1, 4})));
        parts.push_back(go);
    }
    damage->Initialize(*controller, car->GetComponentsInChildren<MeshFilter>(true));
    // Runs at once: it lowers one vertex of the first panel by 0.05 and keeps the resulting shape
    // to compare with the piece.
    const std::vector<glm::vec3> dented = [&] {
        Mesh* mesh = parts[0]->GetComponent<MeshFilter>()->mesh();
        std::vector<glm::vec3> v = mesh->vertices();
        v[0] += glm::vec3(0, -0.05f, 0);
        mesh->SetVertices(v);
        return v;
    }();
    // Off the car and switched off, as a panel does a few seconds after it came off; the second
    // lands behind the camera.
    const glm::vec3 places[3] = {{0, 0.2f, 3}, {0, 0.2f, -20}, {2, 0.2f, 4}};
    // Each panel leaves the car, moves to its place and is switched off, and a frame then passes
    // so that the module can make its piece. One panel per round gives the pieces their order of
    // age.
    for (int i = 0; i < 3; ++i) {
        parts[i]->transform()->SetParent(nullptr, true);
        parts[i]->transform()->SetPosition(places[i]);
        parts[i]->SetActive(false);
        RunFrames(1);
    }

    const std::vector<GameObject*> pieces = damage->wreckPieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->name(), "Panel0 (wreck)");
    EXPECT_EQ(pieces[1]->name(), "Panel2 (wreck)");
    // The piece takes its collider size and mass from the panel it stands for.
    auto* box = pieces[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(0.8f, 0.1f, 0.6f));
    EXPECT_FLOAT_EQ(pieces[0]->GetComponent<Rigidbody>()->mass(), 8.0f);
    MeshFilter* shown = pieces[0]->GetComponentInChildren<MeshFilter>(false);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameBits(shown->sharedMesh()->vertices(), dented));  // the dents stay on the piece
}

// A panel dented on the car and then lost: in the replay its piece is whole before the dent and
// dented after it, and is left dented when the replay ends.
TEST_F(DamageModuleTest, APanelsPieceDentsInTheReplayWhenThePanelDid) {
    auto* recorder = Make("Replay")->AddComponent<ReplayRecorder>();
    // The test records a little over 1.1 s, so its start still lies within the 3 s when the replay
    // plays.
    recorder->seconds = 3.0f;
    recorder->focus = car->transform();
    StrengthPanel* panel = AddPanel("Hood", {0, 1.2f, 1.0f});
    GameObject* part = panel->gameObject();
    part->AddComponent<BoxCollider>()->SetSize({0.8f, 0.1f, 0.6f});
    part->AddComponent<MeshFilter>()->SetSharedMesh(
        Own(Primitives::SubdividedBox({0.8f, 0.1f, 0.6f}, {4, 1, 4})));
    damage->vertexRandomisation = 0.0f;
    damage->Initialize(*controller, {part->GetComponent<MeshFilter>()});
    RunSeconds(0.5);
    const std::vector<glm::vec3> whole = part->GetComponent<MeshFilter>()->mesh()->vertices();
    // Comes about 0.5 s into the recording, so 0.1 s shows the panel whole and the end shows it
    // dented.
    damage->DamageClosestMesh(part->transform()->TransformPoint({0.3f, 0.05f, 0.2f}), 40.0f);
    RunSeconds(0.6);
    const std::vector<glm::vec3> dented = part->GetComponent<MeshFilter>()->mesh()->vertices();
    ASSERT_FALSE(SameBits(whole, dented));
    part->transform()->SetParent(nullptr, true);  // off the car, then switched off
    part->SetActive(false);
    RunFrames(2);
    ASSERT_EQ(damage->wreckPieces().size(), 1u);
    // The same mesh is watched from here on, so the replay has to reshape it in place for the
    // checks below to pass.
    Mesh* piece = damage->wreckPieces()[0]->GetComponentInChildren<MeshFilter>(false)->sharedMesh();
    ASSERT_TRUE(SameBits(piece->vertices(), dented));

    auto farthest = [](const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        // Meshes of different size count as far apart, so they fail the limit instead of being
        // compared in part.
        float most = a.size() == b.size() ? 0.0f : 1e9f;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            most = std::max(most, glm::distance(a[i], b[i]));
        return most;
    };
    ASSERT_TRUE(recorder->Play());
    recorder->ShowAt(0.1f);
    EXPECT_LT(farthest(piece->vertices(), whole), 1e-4f) << "before the dent";
    recorder->ShowAt(recorder->recordedSeconds());
    EXPECT_LT(farthest(piece->vertices(), dented), 1e-4f) << "after it";
    // Goes back to the whole shape first, so that the dents found after Stop can only have been
    // restored by it.
    recorder->ShowAt(0.1f);
    recorder->Stop();
    EXPECT_TRUE(SameBits(piece->vertices(), dented)) << "left as it was";
}

}  // namespace
}  // namespace dw::test
