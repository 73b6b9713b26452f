/*
 * Builds spring-mesh props through a real scene load and reads the colliders, bodies, joints and
 * lines back from the engine to check them. The fixture writes a line template, then a scene whose
 * prop component refers to its child nodes by name; the prop gets its physics at the first frame,
 * so a test loads, calls Step once and then inspects. The settings used for building are statics
 * of Softbody, shared by whatever is built next, which is why cases run one after another with
 * different values. The last tests call Softbody directly and then feed it a prop with nodes
 * missing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/hurdles/BoneCube.h"
#include "game/hurdles/BoneSphere.h"
#include "game/hurdles/Softbody.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Hurdles {
namespace {

using dw::GameObject;
using Pair = std::pair<std::string, std::string>;

// A node's collider, body and the springs it carries, read back from the engine.
struct NodeBuild {
    // Null when the node has no box; a built node is expected to have either a box or a sphere,
    // and tests tell the shapes apart by which pointer is null.
    const dw::BoxCollider* box = nullptr;
    const dw::SphereCollider* sphere = nullptr;
    const dw::Rigidbody* body = nullptr;
};

// The pointers are borrowed from the node and are of use only while it exists, so read again after
// loading another scene.
NodeBuild Read(GameObject* node) {
    return {node->GetComponent<dw::BoxCollider>(), node->GetComponent<dw::SphereCollider>(),
            node->GetComponent<dw::Rigidbody>()};
}

// Every spring joint under `root`, as (carrier, connected) names, in the order of the carriers
// and of the joints on each.
std::vector<Pair> SpringPairs(GameObject* root, std::vector<dw::SpringJoint*>* joints = nullptr) {
    std::vector<Pair> pairs;
    for (dw::SpringJoint* joint : root->GetComponentsInChildren<dw::SpringJoint>(true)) {
        dw::Rigidbody* other = joint->connectedBody();
        // A joint tied to no body gets the name "<world>", so it shows up as a wrong pair in the
        // comparison instead of crashing the test.
        pairs.emplace_back(joint->gameObject()->name(), other ? other->gameObject()->name() : "<world>");
        // Joints are appended in step with the pairs, so equal indexes match until a caller sorts
        // one of the two lists.
        if (joints)
            joints->push_back(joint);
    }
    return pairs;
}

// A, B, F, E form the face at z = 0; D, C, G, H the one at z = 1, each facing its partner.
const glm::vec3 kCubeAt{0, 2, 0};
// The keys double as node names, object ids and field names of the component, so renaming one here
// breaks the references in the scene.
const std::map<std::string, glm::vec3> kCorners = {{"A", {0, 0, 0}}, {"B", {1, 0, 0}}, {"C", {1, 0, 1}},
                                                   {"D", {0, 0, 1}}, {"E", {0, 1, 0}}, {"F", {1, 1, 0}},
                                                   {"G", {1, 1, 1}}, {"H", {0, 1, 1}}};

// Loads props from generated JSON. Each Load overwrites the same scene file, so a test can go
// through several cases, fetching its pointers afresh for each one.
class SoftbodyTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetBuildList({"Props"});
        // The width of 0.01 serves as a mark: a prop's line that has it was copied from this
        // template. The template must exist before a prop that refers to it is loaded.
        WriteContent("Templates/SpringLine.json", R"({"kind": "template", "objects": [{"name": "SpringLine",
            "components": [{"type": "LineRenderer", "fields": {"startWidth": 0.01, "endWidth": 0.01,
                            "useWorldSpace": false}}]}]})");
    }

    // Loads a scene holding `prop` (a root object entry) and returns the prop.
    GameObject* Load(const std::string& prop) {
        WriteContent("Scenes/Props.json", R"({"kind": "scene", "objects": [)" + prop + "]}");
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(engine->scenes().LoadScene("Props"));
        return GameObject::Find("Prop");
    }
    // Id and name are the same string, so a node can be reached both by a JSON reference and by
    // Find.
    static std::string Node(const std::string& name, glm::vec3 p) {
        return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "transform": {"localPosition": [)" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]}}";
    }
    // A prop at kCubeAt whose `component` names each of `nodes` (its children) and uses the line
    // template, plus `settings` (JSON fields starting with a comma).
    template <class Nodes>
    GameObject* LoadProp(const std::string& component, const Nodes& nodes, const std::string& settings) {
        // Each entry in `refs` ends with a comma because the TemplateLine field always follows;
        // `children` puts commas only between entries, as nothing follows it.
        std::string children, refs;
        for (const auto& [name, p] : nodes) {
            children += (children.empty() ? "" : ", ") + Node(name, p);
            refs += R"(")" + name + R"(": {"ref": ")" + name + R"("}, )";
        }
        // The height of 2 written here must stay equal to kCubeAt, from which the expected line
        // ends are computed.
        return Load(
            R"({"name": "Prop", "transform": {"localPosition": [0, 2, 0]}, "components": [{"type": ")" +
            component + R"(", "fields": {)" + refs +
            R"("TemplateLine": {"asset": "Templates/SpringLine", "component": "LineRenderer"})" + settings +
            R"(}}], "children": [)" + children + "]}");
    }
    // A 1 m cube with its corners at kCorners.
    GameObject* LoadCube(const std::string& settings) { return LoadProp("BoneCube", kCorners, settings); }
    // A star with its outer nodes 0.5 m out along each axis.
    GameObject* LoadStar(const std::string& settings) {
        // The children are created in this order, and the star test compares its springs unsorted,
        // so keep the two lists in step.
        const std::vector<std::pair<std::string, glm::vec3>> nodes = {
            {"root", {0, 0, 0}},   {"x", {0.5f, 0, 0}}, {"x2", {-0.5f, 0, 0}}, {"y", {0, 0.5f, 0}},
            {"y2", {0, -0.5f, 0}}, {"z", {0, 0, 0.5f}}, {"z2", {0, 0, -0.5f}}};
        return LoadProp("BoneSphere", nodes, settings);
    }
    // Lines copied for the prop's springs (children of the prop that carry a line).
    static std::vector<dw::LineRenderer*> Lines(GameObject* prop) {
        return prop->GetComponentsInChildren<dw::LineRenderer>(true);
    }
    // A frame lasts exactly one fixed step, so Step(n) advances physics n times. The first one
    // after a load also builds the prop.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->RunFrame(dw::Time::fixedDeltaTime());
    }
};

// The order is that of creation: four edges along z, the four space diagonals, then the loops
// A-B-F-E and D-C-G-H. That makes twelve edges and four diagonals. The first name carries the
// joint.
const std::vector<Pair> kCubeSprings = {
    {"A", "D"}, {"B", "C"}, {"F", "G"}, {"E", "H"}, {"A", "G"}, {"B", "H"}, {"F", "D"}, {"E", "C"},
    {"A", "B"}, {"B", "F"}, {"F", "E"}, {"E", "A"}, {"D", "C"}, {"C", "G"}, {"G", "H"}, {"H", "D"}};

TEST_F(SoftbodyTest, CubeGivesEveryCornerABodyAndJoinsTheSixteenPairs) {
    struct Case {
        const char* name;
        std::string settings;
        bool sphere;
        // `size` is the full edge of a box but the radius of a sphere, so 0.05 gives a ball 0.1
        // across.
        float size, mass, spring, damper;
        bool lines;
    };
    // The last case leaves ViewLines out right after one that switched it off and still expects
    // lines, which shows that a cube does not inherit the setting of the cube before it.
    const Case cases[] = {
        {"defaults", "", false, 0.002f, 1.0f, 100.0f, 0.2f, true},
        {"no lines", R"(, "ViewLines": false)", false, 0.002f, 1.0f, 100.0f, 0.2f, false},
        {"spheres",
         R"(, "Shape": "Sphere", "ColliderSize": 0.05, "RigidbodyMass": 3, "Spring": 40, "Damper": 1.5)",
         true, 0.05f, 3.0f, 40.0f, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* cube = LoadCube(c.settings);
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->GetComponentsInChildren<dw::Rigidbody>(true).size(), 0u);  // built at the first frame
        Step();
        ASSERT_EQ(cube->GetComponentsInChildren<dw::Rigidbody>(true).size(), 8u);
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
            SCOPED_TRACE(name);
            NodeBuild node = Read(cube->transform()->Find(name)->gameObject());
            ASSERT_NE(node.body, nullptr);
            EXPECT_FLOAT_EQ(node.body->mass(), c.mass);
            EXPECT_FLOAT_EQ(node.body->drag(), 0.0f);
            EXPECT_FLOAT_EQ(node.body->angularDrag(), 10.0f);
            // Cube corners may turn, damped by the angular drag above, whereas the star's nodes
            // have their rotation frozen.
            EXPECT_EQ(node.body->constraints(), dw::RigidbodyConstraints::None);
            if (c.sphere) {
                ASSERT_NE(node.sphere, nullptr);
                EXPECT_EQ(node.box, nullptr);
                EXPECT_FLOAT_EQ(node.sphere->radius(), c.size);
            } else {
                ASSERT_NE(node.box, nullptr);
                EXPECT_EQ(node.sphere, nullptr);
                EXPECT_EQ(node.box->size(), glm::vec3(c.size));
            }
        }
        std::vector<dw::SpringJoint*> joints;
        std::vector<Pair> pairs = SpringPairs(cube, &joints);
        std::vector<Pair> expected = kCubeSprings;
        // SpringPairs groups by carrier, while the table follows creation: A's springs are its
        // entries 0, 4 and 8. Sorting a copy keeps the table's own order for the lines below, and
        // comparing whole lists still catches a doubled or reversed spring.
        std::ranges::sort(pairs);
        std::ranges::sort(expected);
        EXPECT_EQ(pairs, expected);
        for (dw::SpringJoint* joint : joints) {
            EXPECT_FLOAT_EQ(joint->spring(), c.spring);
            EXPECT_FLOAT_EQ(joint->damper(), c.damper);
        }
        // One line per spring in the order the springs were made, drawn between the two nodes where
        // they stood at the first frame (they have fallen one step since).
        std::vector<dw::LineRenderer*> lines = Lines(cube);
        // Must stop the test on a mismatch, since the loop below uses the line's index to look up
        // the sixteen-entry table.
        ASSERT_EQ(lines.size(), c.lines ? 16u : 0u);
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            glm::vec3 from = kCubeAt + kCorners.at(kCubeSprings[i].first);
            glm::vec3 to = kCubeAt + kCorners.at(kCubeSprings[i].second);
            ASSERT_EQ(lines[i]->positionCount(), 2);
            EXPECT_LT(glm::distance(lines[i]->WorldPositions()[0], from), 1e-3f);
            EXPECT_LT(glm::distance(lines[i]->WorldPositions()[1], to), 1e-3f);
            EXPECT_FLOAT_EQ(lines[i]->startWidth(), 0.01f);  // a copy of the template
        }
    }
}

// The springs tie the corners together: a corner kicked away from its neighbour along their edge
// drags it along and is held back itself, while the lines stay where they were drawn.
TEST_F(SoftbodyTest, KickedCornerPullsItsSpringNeighboursAndLinesStayPut) {
    // Without gravity, any speed B picks up has to come through the springs.
    dw::Physics::SetGravity({0, 0, 0});
    GameObject* cube = LoadCube("");
    Step();
    std::vector<glm::vec3> drawn;
    for (dw::LineRenderer* line : Lines(cube))
        drawn.push_back(line->WorldPositions()[0]);
    auto body = [&](const char* name) {
        return cube->transform()->Find(name)->gameObject()->GetComponent<dw::Rigidbody>();
    };
    // B lies at +x from A, so this kick stretches the edge A-B. It has to come after the first
    // step, which creates the bodies.
    body("A")->SetVelocity({-2, 0, 0});
    Step(10);
    EXPECT_LT(body("A")->velocity().x, -0.1f);
    // Together the two bounds say that A still moves the way it was kicked but has lost at least
    // 0.1 of its speed of 2.
    EXPECT_GT(body("A")->velocity().x, -1.9f);
    EXPECT_LT(body("B")->velocity().x, -0.1f);
    std::vector<dw::LineRenderer*> lines = Lines(cube);
    ASSERT_EQ(lines.size(), drawn.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->WorldPositions()[0], drawn[i]);
    // Guards the check above: unmoved lines prove something only if the corner has really left its
    // line's start.
    EXPECT_GT(glm::distance(cube->transform()->Find("A")->position(), drawn[0]), 0.1f);  // A-D starts at A
}

TEST_F(SoftbodyTest, StarCentreIsAlwaysTheSameSphereAndNoNodeTurns) {
    struct Case {
        const char* name;
        std::string settings;
        bool sphere;
        float size, mass;
    };
    // Sizes and masses differ from the centre's fixed 0.005 and 10, so a centre that took the
    // settings would be noticed.
    const Case cases[] = {
        {"boxes", R"(, "ColliderSize": 0.01, "RigidbodyMass": 2)", false, 0.01f, 2.0f},
        {"spheres", R"(, "Shape": "Sphere", "ColliderSize": 0.03, "RigidbodyMass": 0.5, "ViewLines": false)",
         true, 0.03f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* star = LoadStar(c.settings);
        Step();
        NodeBuild centre = Read(star->transform()->Find("root")->gameObject());
        ASSERT_NE(centre.sphere, nullptr);
        EXPECT_EQ(centre.box, nullptr);
        EXPECT_FLOAT_EQ(centre.sphere->radius(), 0.005f);
        EXPECT_FLOAT_EQ(centre.body->mass(), 10.0f);
        EXPECT_EQ(centre.body->constraints(), dw::RigidbodyConstraints::FreezeRotation);
        for (const char* name : {"x", "x2", "y", "y2", "z", "z2"}) {
            SCOPED_TRACE(name);
            NodeBuild node = Read(star->transform()->Find(name)->gameObject());
            ASSERT_NE(node.body, nullptr);
            EXPECT_EQ(node.sphere != nullptr, c.sphere);
            EXPECT_EQ(node.box != nullptr, !c.sphere);
            EXPECT_FLOAT_EQ(c.sphere ? node.sphere->radius() : node.box->size().x, c.size);
            EXPECT_FLOAT_EQ(node.body->mass(), c.mass);
            EXPECT_EQ(node.body->constraints(), dw::RigidbodyConstraints::FreezeRotation);
        }
        EXPECT_EQ(SpringPairs(star), (std::vector<Pair>{{"x", "root"},
                                                        {"x2", "root"},
                                                        {"y", "root"},
                                                        {"y2", "root"},
                                                        {"z", "root"},
                                                        {"z2", "root"}}));
        // The count depends on ViewLines, not on the shape; the sphere case just happens to be the
        // one that switches lines off.
        EXPECT_EQ(Lines(star).size(), c.sphere ? 0u : 6u);
        // Pushed off its centre, an outer node moves but keeps its orientation.
        auto* x = star->transform()->Find("x")->gameObject()->GetComponent<dw::Rigidbody>();
        for (int i = 0; i < 20; ++i) {
            // The push acts 0.3 to the side of the node's current position, giving a torque of (0,
            // -1.5, 1.5) that would spin a body free to turn.
            x->AddForceAtPosition({0, 5, 5}, x->transform()->position() + glm::vec3(0.3f, 0, 0));
            Step();
        }
        // A unit quaternion with |w| = 1 is no rotation at all; the sign is dropped because q and
        // -q mean the same turn.
        for (dw::Rigidbody* body : star->GetComponentsInChildren<dw::Rigidbody>(true))
            EXPECT_NEAR(std::abs(body->transform()->rotation().w), 1.0f, 1e-5f) << body->gameObject()->name();
        EXPECT_GT(glm::distance(x->transform()->position(), glm::vec3(0.5f, 2, 0)), 0.01f);
    }
}

// Calls both forms of Init in turn: the long one sets everything, the short one must replace the
// six values it is given, keep the template and clear ViewLines.
TEST_F(SoftbodyTest, ShortInitKeepsTheTemplateLineButSwitchesLinesOff) {
    auto* original = Make("Template")->AddComponent<dw::LineRenderer>();
    Softbody::Init(Softbody::ColliderShape::Sphere, 0.1f, 2.0f, 50.0f, 0.5f, dw::RigidbodyConstraints::None,
                   original, true);
    EXPECT_TRUE(Softbody::ViewLines);
    Softbody::Init(Softbody::ColliderShape::Box, 0.2f, 3.0f, 60.0f, 0.7f,
                   dw::RigidbodyConstraints::FreezePosition);
    EXPECT_EQ(Softbody::TemplateLine.Get(), original);
    EXPECT_FALSE(Softbody::ViewLines);
    EXPECT_EQ(Softbody::Shape, Softbody::ColliderShape::Box);
    EXPECT_FLOAT_EQ(Softbody::ColliderSize, 0.2f);
    EXPECT_FLOAT_EQ(Softbody::RigidbodyMass, 3.0f);
    EXPECT_FLOAT_EQ(Softbody::Spring, 60.0f);
    EXPECT_FLOAT_EQ(Softbody::Damper, 0.7f);
    EXPECT_EQ(Softbody::Constraints, dw::RigidbodyConstraints::FreezePosition);

    GameObject* first = Make("First");
    GameObject* second = Make("Second");
    second->transform()->SetPosition({0, 0, 2});
    ASSERT_NE(Softbody::AddCollider(first), nullptr);
    // AddCollider returns the node's body, which the spring then connects to, so both nodes need
    // theirs before AddSpring.
    dw::Rigidbody* secondBody = Softbody::AddCollider(second);
    EXPECT_EQ(secondBody->constraints(), dw::RigidbodyConstraints::FreezePosition);
    dw::SpringJoint* spring = Softbody::AddSpring(first, second);
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->connectedBody(), secondBody);
    EXPECT_EQ(dw::LineRenderer::Active().size(), 1u);           // only the template: lines are off
    dw::LineRenderer* line = Softbody::AddLine(first, second);  // still drawn with the kept template
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line, original);
    EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}}));
}

// A node or template missing from the content is reported; the rest of the prop still builds.
TEST_F(SoftbodyTest, MissingNodesAndTemplateAreReportedNotFollowed) {
    ExpectError("#Tegrin Softbody AddCollider: a node object is missing");
    ExpectError("#Tegrin Softbody AddSpring: a node object is missing");
    ExpectError("#Tegrin Softbody AddLine: there is no line template to copy");
    // The prop names two of its eight corners and no template, and ViewLines keeps its default of
    // on, so building runs into all three errors.
    GameObject* cube = Load(R"({"name": "Prop", "components": [{"type": "BoneCube", "fields": {
        "A": {"ref": "A"}, "B": {"ref": "B"}}}], "children": [)" +
                            Node("A", {0, 0, 0}) + ", " + Node("B", {1, 0, 0}) + "]}");
    Step();
    EXPECT_EQ(ErrorCount("AddCollider: a node object is missing"), 6);
    // One missing end is enough to refuse a spring: A-D fails although A exists. Of sixteen pairs,
    // one is left.
    EXPECT_EQ(ErrorCount("AddSpring: a node object is missing"), 15);  // all but A-B
    // Reported once rather than sixteen times, as only the spring A-B gets as far as asking for a
    // line; the spring itself stays.
    EXPECT_EQ(ErrorCount("no line template"), 1);
    EXPECT_EQ(SpringPairs(cube), (std::vector<Pair>{{"A", "B"}}));
}

}  // namespace
}  // namespace Velmora::Dentwork::Hurdles
