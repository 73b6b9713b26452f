#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/GameTypes.h"
#include "game/hurdles/Hurdle.h"
#include "tests/physics/PhysicsFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::Collision;
using dw::ContactPoint;
using dw::GameObject;
using dw::LogLevel;
using dw::MeshFilter;

constexpr float kPanelDepth = 0.5f;
constexpr glm::vec3 kFront(0.0f, 0.0f, -kPanelDepth / 2);  // the middle of the test panel's front face

class HurdleTest : public dw::test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterGameTypes();
    }

    dw::Mesh* Own(std::unique_ptr<dw::Mesh> mesh) {
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }
    // A 2 × 1 × 0.5 m panel of 8 × 4 × 2 cells per face under `parent`.
    MeshFilter* AddPanel(GameObject* parent, const std::string& name = "Panel") {
        GameObject* go = Make(name, parent);
        auto* filter = go->AddComponent<MeshFilter>();
        filter->SetSharedMesh(Own(dw::Primitives::SubdividedBox({2.0f, 1.0f, kPanelDepth}, {8, 4, 2})));
        return filter;
    }
    // A hurdle at the origin turned `yaw` degrees, with `fields` set as content sets them before it
    // is created, and one panel (or the children `build` adds).
    Hurdle* MakeHurdle(const std::string& fields, float yaw = 0.0f,
                       const std::function<void(GameObject*)>& build = nullptr) {
        GameObject* root = Make("Barrier");
        root->SetActive(false);
        root->transform()->SetRotation(dw::QuatFromEuler({0.0f, yaw, 0.0f}));
        if (build)
            build(root);
        else
            AddPanel(root);
        auto* hurdle = root->AddComponent<Hurdle>();
        EXPECT_TRUE(dw::JsonUtility::FromJsonOverwrite(fields, *hurdle, "test hurdle"));
        root->SetActive(true);
        return hurdle;
    }
    // A hit at the given points of `filter`'s mesh space.
    static Collision HitAt(const MeshFilter& filter, const std::vector<glm::vec3>& localPoints,
                           const glm::vec3& impulse) {
        std::vector<ContactPoint> contacts;
        for (const glm::vec3& p : localPoints) {
            ContactPoint c;
            c.point = filter.transform()->TransformPoint(p);
            contacts.push_back(c);
        }
        return Collision(contacts, impulse);
    }
    static MeshFilter* Panel(Hurdle* hurdle) {
        return hurdle->gameObject()->GetComponentInChildren<MeshFilter>(true);
    }

    struct OneHit {
        std::string fields;  // besides a damageable type and no jitter
        float yaw;
        float radius;                   // as the fields set it
        std::vector<glm::vec3> points;  // in the panel's space
        glm::vec3 impulse;
        glm::vec3 step;  // hurdle-local movement of each vertex in range
    };
    void ExpectOneHit(const OneHit& hit) {
        const std::string extra = hit.fields.empty() ? "" : ", " + hit.fields;
        Hurdle* hurdle =
            MakeHurdle(R"({"hurdleType": "Damageable", "randomizeVertices": 0)" + extra + "}", hit.yaw);
        MeshFilter* panel = Panel(hurdle);
        ASSERT_EQ(hurdle->MeshFilters().size(), 1u);
        const std::vector<glm::vec3> before = meshes.back()->vertices();

        hurdle->OnCollisionEnter(HitAt(*panel, hit.points, hit.impulse));

        const std::vector<glm::vec3>& after = panel->mesh()->vertices();
        ASSERT_EQ(after.size(), before.size());
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            bool near = false;
            for (const glm::vec3& p : hit.points)
                near = near || glm::distance(before[i], p) < hit.radius;
            if (near && hit.step != glm::vec3(0.0f)) {
                ++moved;
                EXPECT_LT(glm::distance(after[i] - before[i], hit.step), 1e-5f * glm::length(hit.step)) << i;
            } else {
                EXPECT_EQ(after[i], before[i]) << i;
            }
        }
        EXPECT_EQ(moved > 0, hit.step != glm::vec3(0.0f));
        EXPECT_EQ(hurdle->DamagedMeshData()[0].meshVerts, after);
        EXPECT_EQ(hurdle->OriginalMeshData()[0].meshVerts, before);
        EXPECT_EQ(meshes.back()->vertices(), before) << "the dent stays on this object's own mesh";
        float farthestZ = -1e9f;
        for (const glm::vec3& v : after)
            farthestZ = std::max(farthestZ, v.z);
        EXPECT_FLOAT_EQ(panel->mesh()->bounds().max().z, farthestZ) << "the bounds follow the dent";
        dw::Object::DestroyImmediate(hurdle->gameObject());
    }

    std::vector<std::unique_ptr<dw::Mesh>> meshes;
};

// One hit of hand-made contacts and impulse on a fresh hurdle: every vertex of the panel within the
// radius of a contact point moves by the expected step (the dent direction is world forward seen
// from the hurdle), every other vertex stays bit for bit, and the drawn mesh shows the dented copy.
TEST_F(HurdleTest, ImpulseDecidesHowFarOneHitMoves) {
    const glm::vec3 nan(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    const glm::vec3 infinite(std::numeric_limits<float>::infinity(), 0, 0);
    struct Case {
        const char* what;
        const char* fields;
        glm::vec3 impulse;
        glm::vec3 step;
    } cases[] = {
        {"below the minimum impulse", "", {0.4f, 0, 0}, {0, 0, 0}},
        {"exactly the minimum", "", {0, 0, -0.5f}, {0, 0, 0.101f}},
        {"capped at 10000 without a maximum", R"("maximumDamage": 0)", {0, 0, 20000}, {0, 0, 2020}},
        {"an infinite impulse is capped too", R"("maximumDamage": 0)", infinite, {0, 0, 2020}},
        {"a NaN impulse dents nothing", "", nan, {0, 0, 0}},
        {"held to the maximum", "", {2.5f, 0, 0}, {0, 0, 0.5f}},
        {"a negative maximum is no limit", R"("maximumDamage": -1)", {3, 4, 0}, {0, 0, 1.01f}},
        {"the multiplier scales", R"("damageMultiplier": 2, "maximumDamage": 0)", {1, 0, 0}, {0, 0, 0.404f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOneHit({c.fields, 0.0f, 0.5f, {kFront}, c.impulse, c.step});
    }
}

// The same check for where and along which axis a unit hit dents.
TEST_F(HurdleTest, OneHitDentsAroundEachContactPointInTheHurdlesFrame) {
    const std::vector<glm::vec3> twoPoints = {kFront + glm::vec3(-0.75f, 0, 0),
                                              kFront + glm::vec3(0.75f, 0, 0)};
    struct Case {
        const char* what;
        const char* fields;
        float yaw, radius;
        std::vector<glm::vec3> points;
        glm::vec3 step;
    } cases[] = {
        {"a smaller radius", R"("damageRadius": 0.3, "maximumDamage": 0)", 0, 0.3f, {kFront}, {0, 0, 0.202f}},
        {"turned 90 degrees: along its own x axis",
         R"("maximumDamage": 0)",
         90,
         0.5f,
         {kFront},
         {-0.202f, 0, 0}},
        {"two contact points, two dents", R"("maximumDamage": 0)", 0, 0.5f, twoPoints, {0, 0, 0.202f}},
        {"a contact point off the panel", "", 0, 0.5f, {{0, 0, -5}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOneHit({c.fields, c.yaw, c.radius, c.points, {1, 0, 0}, c.step});
    }
}

// With the defaults and a hard hit every vertex in range ends exactly the maximum away from its
// undamaged place, pointing close to forward but jittered, and a second hurdle built and hit the
// same way dents the same way (the jitter replays under the fixed clock).
TEST_F(HurdleTest, JitteredDentsEndOnTheMaximumAndReplay) {
    const std::string fields = R"({"hurdleType": "Damageable"})";
    Hurdle* first = MakeHurdle(fields);
    Hurdle* second = MakeHurdle(fields);
    const std::vector<glm::vec3> front = {kFront};
    first->OnCollisionEnter(HitAt(*Panel(first), front, {0, 0, 2.5f}));
    second->OnCollisionEnter(HitAt(*Panel(second), front, {0, 0, 2.5f}));

    const std::vector<glm::vec3>& before = first->OriginalMeshData()[0].meshVerts;
    const std::vector<glm::vec3>& after = Panel(first)->mesh()->vertices();
    int moved = 0, straight = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (glm::distance(before[i], front[0]) >= 0.5f)
            continue;
        ++moved;
        const glm::vec3 delta = after[i] - before[i];
        EXPECT_NEAR(glm::length(delta), 0.5f, 1e-5f) << i;
        EXPECT_GT(glm::normalize(delta).z, 0.99f) << i;
        straight += delta.x == 0.0f && delta.y == 0.0f;
    }
    EXPECT_GT(moved, 4);
    EXPECT_EQ(straight, 0) << "every push carries some jitter";
    EXPECT_EQ(Panel(second)->mesh()->vertices(), after);
}

// Hits keep denting from the current shape, and reach is judged from it: per unit-impulse hit a
// vertex in reach moves 0.202. The vertex at the contact point is held at 0.5 and, 0.5 away from the
// contact point by then, stays; its diagonal neighbour (0.354 away at first) is out of reach after
// two hits; the vertex 0.5 to the side is never in reach.
TEST_F(HurdleTest, RepeatedHitsDentFromTheCurrentShapeWithinTheMaximum) {
    Hurdle* hurdle = MakeHurdle(R"({"hurdleType": "Damageable", "randomizeVertices": 0})");
    MeshFilter* panel = Panel(hurdle);
    const std::vector<glm::vec3> before = meshes.back()->vertices();
    auto vertexAt = [&](const glm::vec3& p) {
        for (size_t i = 0; i < before.size(); ++i) {
            if (glm::distance(before[i], p) < 1e-6f)
                return i;
        }
        ADD_FAILURE() << "no vertex at the panel's grid point";
        return size_t{0};
    };
    const size_t centre = vertexAt(kFront);
    const size_t diagonal = vertexAt(kFront + glm::vec3(0.25f, 0.25f, 0));
    const size_t side = vertexAt(kFront + glm::vec3(0.5f, 0, 0));
    const struct {
        float centre, diagonal;
    } expected[] = {{0.202f, 0.202f}, {0.404f, 0.404f}, {0.5f, 0.404f}, {0.5f, 0.404f}};
    for (const auto& e : expected) {
        hurdle->OnCollisionEnter(HitAt(*panel, {kFront}, {1, 0, 0}));
        const std::vector<glm::vec3>& now = panel->mesh()->vertices();
        EXPECT_NEAR(now[centre].z - before[centre].z, e.centre, 1e-5f);
        EXPECT_NEAR(now[diagonal].z - before[diagonal].z, e.diagonal, 1e-5f);
        EXPECT_EQ(now[side], before[side]);
    }
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LE(glm::distance(panel->mesh()->vertices()[i], before[i]), 0.5f + 1e-6f) << i;
}

// The jitter is added to the dent direction and carries over from vertex to vertex of a contact
// point: without a maximum each vertex in reach moves one draw (at most 0.001 per axis, times the
// strength) from the one before it, while the drift from world forward grows past one draw.
TEST_F(HurdleTest, JitterCarriesOverFromVertexToVertex) {
    Hurdle* hurdle = MakeHurdle(R"({"hurdleType": "Damageable", "maximumDamage": 0})");
    MeshFilter* panel = Panel(hurdle);
    const std::vector<glm::vec3> before = meshes.back()->vertices();
    hurdle->OnCollisionEnter(HitAt(*panel, {kFront}, {50, 0, 0}));  // strength 1
    const std::vector<glm::vec3>& after = panel->mesh()->vertices();
    glm::vec3 previous(0.0f, 0.0f, 10.1f);
    float drift = 0.0f;
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (glm::distance(before[i], kFront) >= 0.5f)
            continue;
        ++moved;
        const glm::vec3 delta = after[i] - before[i];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(delta[axis] - previous[axis]), 0.001f + 1e-5f) << i;
            drift = std::max(drift, std::abs(delta[axis] - (axis == 2 ? 10.1f : 0.0f)));
        }
        previous = delta;
    }
    EXPECT_GT(moved, 8);
    EXPECT_GT(drift, 0.0015f);
}

// What each kind of hurdle does with two hits: only a damageable one keeps vertex copies and changes
// shape; a non-damageable one writes its line, naming its type, on every hit; None does nothing.
TEST_F(HurdleTest, OnlyDamageableHurdlesDentAndNonDamageableOnesLogEveryHit) {
    const std::string line = "#Tegrin this hurdle is NonDamageabele Check break force";
    struct Case {
        const char* type;
        bool dents;
        int lines;
    } cases[] = {{"Damageable", true, 0}, {"NonDamageabele", false, 2}, {"None", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        log->Clear();
        Hurdle* hurdle = MakeHurdle(std::string(R"({"hurdleType": ")") + c.type + "\"}");
        MeshFilter* panel = Panel(hurdle);
        const std::vector<glm::vec3> before = meshes.back()->vertices();
        for (int hit = 0; hit < 2; ++hit)
            hurdle->OnCollisionEnter(HitAt(*panel, {kFront}, {0, 0, 40}));
        EXPECT_EQ(hurdle->MeshFilters().empty(), !c.dents);
        EXPECT_EQ(panel->mesh()->vertices() != before, c.dents);
        EXPECT_EQ(log->Count(LogLevel::Info, line), c.lines);
        EXPECT_EQ(log->Count(LogLevel::Info, "#Tegrin"), c.lines);
        dw::Object::DestroyImmediate(hurdle->gameObject());
    }
}

// At creation the hurdle keeps its readable meshes in tree order, inactive ones included, and names
// each mesh it cannot dent; a switched-off mesh is not dented until it is switched on; a hurdle with
// no readable mesh takes hits without denting anything.
TEST_F(HurdleTest, CreationKeepsReadableMeshesAndNamesTheOthers) {
    ExpectError("Mesh of the Glass isReadable is false");
    ExpectError("Mesh filter of the Empty has no mesh");
    MeshFilter *body = nullptr, *glass = nullptr, *spare = nullptr;
    Hurdle* hurdle =
        MakeHurdle(R"({"hurdleType": "Damageable", "randomizeVertices": 0})", 0, [&](GameObject* root) {
            body = AddPanel(root, "Body");
            glass = AddPanel(body->gameObject(), "Glass");
            glass->sharedMesh()->SetReadable(false);
            Make("Empty", root)->AddComponent<MeshFilter>();
            spare = AddPanel(root, "Spare");
            spare->gameObject()->SetActive(false);
        });
    EXPECT_EQ(
        ErrorCount("Not deformable mesh detected. Mesh of the Glass isReadable is false; Read/Write must be "
                   "enabled in import settings for this model!"),
        1);
    EXPECT_EQ(ErrorCount("Mesh filter of the Empty has no mesh"), 1);
    ASSERT_EQ(hurdle->MeshFilters().size(), 2u);
    EXPECT_EQ(hurdle->MeshFilters()[0].Get(), body);
    EXPECT_EQ(hurdle->MeshFilters()[1].Get(), spare);
    EXPECT_EQ(hurdle->OriginalMeshData().size(), 2u);

    const std::vector<glm::vec3> glassBefore = glass->mesh()->vertices();
    const std::vector<glm::vec3> spareBefore = spare->mesh()->vertices();
    const std::vector<glm::vec3> front = {kFront};
    hurdle->OnCollisionEnter(HitAt(*body, front, {0, 0, 1}));
    EXPECT_NE(body->mesh()->vertices(), hurdle->OriginalMeshData()[0].meshVerts);
    EXPECT_EQ(glass->mesh()->vertices(), glassBefore);
    EXPECT_EQ(spare->mesh()->vertices(), spareBefore);
    spare->gameObject()->SetActive(true);
    hurdle->OnCollisionEnter(HitAt(*body, front, {0, 0, 1}));
    EXPECT_NE(spare->mesh()->vertices(), spareBefore);

    ExpectError("Mesh of the OnlyGlass isReadable is false");
    Hurdle* blind = MakeHurdle(R"({"hurdleType": "Damageable"})", 0, [&](GameObject* root) {
        AddPanel(root, "OnlyGlass")->sharedMesh()->SetReadable(false);
    });
    EXPECT_TRUE(blind->MeshFilters().empty());
    MeshFilter* onlyGlass = Panel(blind);
    const std::vector<glm::vec3> onlyGlassBefore = onlyGlass->mesh()->vertices();
    blind->OnCollisionEnter(HitAt(*onlyGlass, front, {0, 0, 500}));
    EXPECT_EQ(onlyGlass->mesh()->vertices(), onlyGlassBefore);
}

// The break line writes the force the way the engine writes floats by default.
TEST_F(HurdleTest, JointBreakLineWritesTheForce) {
    Hurdle* hurdle = MakeHurdle(R"({"hurdleType": "NonDamageabele"})");
    struct Case {
        float force;
        const char* text;
    } cases[] = {{2500.0f, "2500"},
                 {1234.5f, "1234.5"},
                 {0.1f, "0.1"},
                 {std::numeric_limits<float>::infinity(), "Infinity"}};
    for (const Case& c : cases) {
        log->Clear();
        hurdle->OnJointBreak(c.force);
        EXPECT_EQ(log->Count(LogLevel::Info, std::string("A joint has just been broken!, force: ") + c.text),
                  1)
            << c.text;
    }
}

/// The content barrier on a floor, with bodies thrown at it.
class BarrierTest : public HurdleTest {
protected:
    void SetUp() override {
        HurdleTest::SetUp();
        Floor();
        auto* asset = dw::Resources::Load<GameObject>("Templates/Hurdles/DeformableBarrier");
        ASSERT_NE(asset, nullptr);
        barrier = dw::Instantiate(asset, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
        hurdle = barrier->GetComponent<Hurdle>();
        ASSERT_NE(hurdle, nullptr);
        look = barrier->GetComponentInChildren<MeshFilter>();
        recorder = Record(barrier);
        Step(5);  // settles on its joint
    }
    // A box of `mass` kg sent along +z at `speed` m/s towards the barrier's front, `x` off its middle.
    GameObject* Throw(float mass, float speed, float x) {
        GameObject* box = Box("Crate", {x, 0.6f, -1.5f}, {0.6f, 0.6f, 0.6f}, mass);
        auto* body = box->GetComponent<dw::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, speed});
        return box;
    }
    // Steps until the barrier's first collision has been received, at most a second.
    void StepUntilHit() {
        for (int i = 0; i < 50 && recorder->collisions.empty(); ++i)
            Step();
    }

    GameObject* barrier = nullptr;
    Hurdle* hurdle = nullptr;
    MeshFilter* look = nullptr;
    dw::test::PhysicsRecorder* recorder = nullptr;
};

// A crate driven into the barrier's right half dents the mesh around the contact points, inwards
// along the direction of travel, and leaves the left half as it was; a light tap dents nothing.
TEST_F(BarrierTest, CrateDentsTheBarrierWhereItHitsAndNowhereElse) {
    struct Case {
        const char* what;
        float mass, speed;
        bool dents;
    } cases[] = {{"a tap below the minimum impulse", 0.05f, 2.0f, false},
                 {"a hard crate", 200.0f, 12.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->collisions.clear();
        GameObject* crate = Throw(c.mass, c.speed, 0.9f);
        StepUntilHit();
        ASSERT_EQ(recorder->collisions.size(), 1u);
        const Collision& hit = recorder->collisions[0];
        EXPECT_EQ(glm::length(hit.impulse()) >= 0.5f, c.dents) << glm::length(hit.impulse());
        ASSERT_GT(hit.contactCount(), 0);

        const std::vector<glm::vec3>& before = hurdle->OriginalMeshData()[0].meshVerts;
        const std::vector<glm::vec3>& after = look->mesh()->vertices();
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            float nearest = 1e9f;
            for (const ContactPoint& p : hit.contacts())
                nearest = std::min(
                    nearest, glm::distance(before[i], look->transform()->InverseTransformPoint(p.point)));
            if (c.dents && nearest < 0.45f) {
                EXPECT_NE(after[i], before[i]) << i << " is where the crate hit";
            }
            if (after[i] == before[i])
                continue;
            ++moved;
            // Reach is judged from the dented shape, at most the maximum (0.3) off the undamaged one.
            EXPECT_LT(nearest, 0.5f + 0.3f) << "a dented vertex is near a contact point";
            EXPECT_GT(after[i].z, before[i].z) << "pushed along the direction of travel";
            EXPECT_GT(before[i].x, 0.0f) << "the left half stays as it was";
        }
        EXPECT_EQ(moved > 0, c.dents);
        dw::Object::DestroyImmediate(crate);
        Step(2);
    }
}

// A heavy crash breaks the barrier loose from its joint (the break is logged with its force) and
// knocks it along; a lighter hit leaves it standing.
TEST_F(BarrierTest, HeavyCrashBreaksTheBarrierLoose) {
    ASSERT_NE(barrier->GetComponent<dw::ConfigurableJoint>(), nullptr);
    Throw(200.0f, 12.0f, 0.9f);
    Step(60);
    EXPECT_TRUE(recorder->breakForces.empty()) << "a crate dents it but does not break it";
    EXPECT_LT(barrier->transform()->position().z, 0.01f);

    Throw(3000.0f, 25.0f, -0.9f);
    Step(60);
    ASSERT_EQ(recorder->breakForces.size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Info, "A joint has just been broken!, force: "), 1);
    EXPECT_GE(recorder->breakForces[0], 150000.0f);
    EXPECT_GT(barrier->transform()->position().z, 0.2f) << "knocked along once loose";
}

// The dented barrier as the player sees it; kept as dentwork-barrier.png in the temporary folder.
TEST_F(BarrierTest, DentedBarrierIsDrawn) {
    auto* render = engine->GetModule<dw::RenderSystem>();
    if (!render || !render->gpuAvailable())
        GTEST_SKIP() << "no GL on this machine";
    dw::Screen::SetResolution(960, 540);
    GameObject* sun = Make("Sun");
    sun->transform()->SetRotation(dw::QuatFromEuler({20.0f, 70.0f, 0.0f}));  // raking light shows the pits
    sun->AddComponent<dw::Light>();
    GameObject* eye = Make("Camera");
    eye->transform()->SetPosition({-0.8f, 1.5f, -3.4f});
    eye->transform()->LookAt({0.1f, 0.6f, 0.0f});
    eye->AddComponent<dw::Camera>();
    GameObject* floorLook = Make("FloorLook");
    floorLook->AddComponent<MeshFilter>()->SetSharedMesh(
        dw::Primitives::SharedMesh(dw::PrimitiveType::Plane));
    floorLook->AddComponent<dw::MeshRenderer>();

    // A crate leaves a trench across the height; balls, one contact point each, leave round pits.
    GameObject* crate = Throw(200.0f, 12.0f, 0.9f);
    Step(20);
    dw::Object::DestroyImmediate(crate);
    for (const glm::vec2& at : {glm::vec2(-0.9f, 0.8f), glm::vec2(-0.2f, 0.4f)}) {
        GameObject* ball = Make("Ball");
        ball->transform()->SetPosition({at.x, at.y, -1.5f});
        ball->AddComponent<dw::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<dw::Rigidbody>();
        body->SetMass(100);
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 12});
        Step(20);
        dw::Object::DestroyImmediate(ball);
    }
    Step(2);
    std::string problem;
    const std::string picture = (std::filesystem::temp_directory_path() / "dentwork-barrier.png").string();
    EXPECT_TRUE(render->SaveScreenshot(picture, problem)) << problem;
    dw::Screen::SetResolution(1920, 1080);
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
