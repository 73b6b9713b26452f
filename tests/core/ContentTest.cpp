/*
 * Runs content through the engine from JSON text to live objects. Most tests write files into a
 * content folder, then load a scene, template or data asset and compare the built objects, or the
 * error text, with what the JSON said. ContentProbe is the component whose fields take the values,
 * and ProbeSettings is the data asset it can point at. Files must be written before the load that
 * reads them, and expected errors are announced before the call that raises them. The last tests
 * run ContentChecker over a whole folder instead of loading one scene.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ContentProbe.h"
#include "tests/support/EngineFixture.h"
#include "tools/ContentChecker.h"

namespace dw::test {
namespace {

class ContentTest : public EngineFixture {
protected:
    // The base set-up comes first because the lines after it use the engine. The registered names
    // are the ones the JSON gives under "type", and the position in the build list becomes a
    // scene's build index: Main is 0 and Second is 1.
    void SetUp() override {
        EngineFixture::SetUp();
        TypeRegistry::Register<ContentProbe>("Probe");
        TypeRegistry::Register<ProbeSettings>("Settings");
        engine->scenes().SetBuildList({"Main", "Second"});
    }
};

const char* kSettings =
    R"({"format": 1, "kind": "data", "type": "Settings", "fields": {"cash": 250, "volume": 0.5}})";

// The root's fields refer to "kid", which stands later in the same file, so references can only be
// settled once the objects exist. "other" and "peer" both name the object's id, yet one ends as
// the object and the other as the probe on it, depending on the type of the field.
const char* kScene = R"({
  "format": 1, "kind": "scene",
  "objects": [
    {"id": "root", "name": "Root", "layer": "UI", "transform": {"localPosition": [1, 2, 3]},
     "components": [{"type": "Probe", "id": "rootProbe", "fields": {
        "flag": true, "count": -4, "speed": 2.5, "title": "hello", "mood": "Angry",
        "offset": [1, 0, -1], "turn": [0, 90, 0], "tint": "#FF000080", "mask": ["Default", "UI"],
        "other": {"ref": "kid"}, "peer": {"ref": "kid"}, "settings": {"asset": "Data/Settings"},
        "numbers": [1, 2, 3], "slots": [{"label": "a", "target": {"ref": "root"}}],
        "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}}],
     "children": [
       {"id": "kid", "name": "Kid", "active": false, "components": [{"type": "Probe"}]}
     ]}
  ]
})";

TEST_F(ContentTest, SceneLoadsEveryFieldKindAndReference) {
    WriteContent("Data/Settings.json", kSettings);
    WriteContent("Scenes/Main.json", kScene);
    ASSERT_TRUE(engine->scenes().LoadScene("Main"));
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<ContentProbe>();
    ASSERT_NE(p, nullptr);
    GameObject* kid = root->transform()->Find("Kid")->gameObject();
    // The layer is written by name and stored as a number. "UI" is 5, the same number that picks
    // its bit in the mask checked below.
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->title, "hello");
    EXPECT_EQ(p->mood, ProbeMood::Angry);
    // The file gives the turn as angles in degrees, and the field holds a quaternion. A turn of 90
    // degrees about y has y = sin(90 / 2), about 0.7071.
    EXPECT_NEAR(p->turn.y, std::sin(glm::radians(45.0f)), 1e-5);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    // Each named layer sets one bit: Default is bit 0 and UI is bit 5, so the value is 1 + 32 =
    // 33.
    EXPECT_EQ(p->mask.value, (1u << 0) | (1u << 5));
    EXPECT_EQ(p->other.Get(), kid);
    // The reference gave only the object's id, and the field's type selected the probe on that
    // object.
    EXPECT_EQ(p->peer.Get(), kid->GetComponent<ContentProbe>());
    ASSERT_TRUE(p->settings);
    EXPECT_EQ(p->settings->cash, 250);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->slots.size(), 1u);
    EXPECT_EQ(p->slots[0].target.Get(), root);
    // Both tangents between the keys (0, 0) and (1, 1) are 1, which is the slope of the line
    // joining them, so the curve is straight and gives 0.5 halfway.
    EXPECT_FLOAT_EQ(p->curve.Evaluate(0.5f), 0.5f);
    EXPECT_FALSE(kid->activeSelf());
}

TEST_F(ContentTest, DumpReadsBackToTheSameFields) {
    WriteContent("Data/Settings.json", kSettings);
    WriteContent("Scenes/Main.json", kScene);
    engine->scenes().LoadScene("Main");
    auto* p = GameObject::Find("Root")->GetComponent<ContentProbe>();
    Json dumped = DumpObjectFields(*p);
    // Drop the references (dumped as paths for reading, not for loading) and read the rest back.
    for (const char* key : {"other", "peer", "place", "settings", "slots", "main"})
        dumped.erase(key);
    // The copy starts as a new probe, so a dumped value that the reader fails to take over leaves
    // the copy's starting value in place and shows up as a difference in the second dump.
    auto* copy = GameObject::Create("Copy")->AddComponent<ContentProbe>();
    // Finds no ids and no assets, which is enough because the reference fields are erased before
    // reading. Any problem the reader reports becomes a test failure.
    struct Ctx : ReadContext {
        Object* LookupId(const std::string&) override { return nullptr; }
        Object* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
        void Error(const std::string& problem) override { ADD_FAILURE() << problem; }
    } ctx;
    // Going through text and parsing it again makes the reader work from what a file would hold,
    // so the way numbers are written is tested as well.
    ReadObjectFields(*copy, nlohmann::json::parse(dumped.dump()), ctx);
    Json again = DumpObjectFields(*copy);
    // The copy's references were never filled in, so these keys must go from the second dump too,
    // or the two texts would differ for that reason alone.
    for (const char* key : {"other", "peer", "place", "settings", "slots", "main"})
        again.erase(key);
    EXPECT_EQ(again.dump(), dumped.dump());
}

// Messages have the form "file: object: component.field: problem". The object is given as a path
// from its root, as in A/B, a list element carries its index, as in slots[0].label, and a dash
// stands where no object is named.
TEST_F(ContentTest, FaultsNameTheFileObjectAndField) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // Each body holds one fault. The number cases fail at different stages: 1e999 is too large for
    // a double, so the parser refuses the whole file, while 1e39 parses but is above the largest
    // float, about 3.4e38, and is refused at its field. 9999999999 is above 2147483647, the
    // largest 32-bit int.
    const Case cases[] = {
        {R"({"kind": "scene", "objects": [ {"name": "A", )", "Scenes/Main: -: malformed JSON"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Scenes/Main: A: Nope: unknown component type \"Nope\""},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speeed": 1}}]}]})",
         "Scenes/Main: A: Probe.speeed: unknown field"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "x"}}]}]})",
         "Scenes/Main: A: Probe.count: expected a whole number, found a string"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 9999999999}}]}]})",
         "Scenes/Main: A: Probe.count: number 9999999999 is out of range"},
        {R"({"kind": "scene", "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"other": {"ref": "ghost"}}}]}]}]})",
         "Scenes/Main: A/B: Probe.other: reference to missing id \"ghost\""},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"settings": {"asset": "Data/Missing"}}}]}]})",
         "Scenes/Main: A: Probe.settings: missing asset \"Data/Missing\""},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"settings": {"asset": 5}}}]}]})",
         "Scenes/Main: A: Probe.settings: the reference's \"asset\" must be a resource path"},
        {R"({"kind": "scene", "objects": [{"id": "a", "name": "A", "components": [{"type": "Probe", "fields": {"peer": {"ref": "a", "component": 5}}}]}]})",
         "Scenes/Main: A: Probe.peer: the reference's \"component\" must be a type name"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"mood": "Sleepy"}}]}]})",
         "Scenes/Main: A: Probe.mood: unknown member \"Sleepy\""},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"slots": [{"label": 3}]}}]}]})",
         "Scenes/Main: A: Probe.slots[0].label: expected a string, found a whole number"},
        // Numbers past a double abort nothing; past a float they are refused, not converted.
        {R"({"kind": "scene", "objects": [{"name": "A", "transform": {"localPosition": [0, 1e999, 0]}}]})",
         "Scenes/Main: -: malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e39}}]}]})",
         "Scenes/Main: A: Probe.speed: number 1e+39 is out of range"},
        {R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"tint": [1, 1e39, 0]}}]}]})",
         "Scenes/Main: A: Probe.tint: number 1e+39 is out of range"},
        {R"({"kind": "scene", "objects": [{"name": 5}]})", "Scenes/Main: -: \"name\" must be a string"},
        {R"({"kind": "scene", "objects": [{"name": "A", "overrides": [7]}]})",
         "Scenes/Main: -: malformed entry"},
    };
    for (const Case& c : cases) {
        // Every round overwrites the same scene file, so the expected texts can all begin with the
        // same path.
        WriteContent("Scenes/Main.json", c.body);
        // A new capture for each round keeps an error from an earlier case from satisfying a later
        // one. It has to exist before the load that logs.
        LogCapture capture;
        ExpectError("Scenes/Main");
        ExpectError("Data/Missing");
        // The result is not checked here; a case is judged by its logged error alone.
        engine->scenes().LoadScene("Main");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.expected)) << "expected: " << c.expected;
    }
}

TEST_F(ContentTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = Make("Outside");
    GameObject* original = Make("Car");
    // The wheel is a child of the car and so part of what gets copied, while "Outside" is a
    // separate object. The references below cover both kinds, on the root, on the child and inside
    // a list of structs.
    GameObject* wheel = Make("Wheel", original);
    auto* carProbe = original->AddComponent<ContentProbe>();
    auto* wheelProbe = wheel->AddComponent<ContentProbe>();
    carProbe->other = wheel;
    carProbe->peer = wheelProbe;
    carProbe->slots = {{"out", outside, {}}, {"in", original, {}}};
    // Differs from the 7 expected on the copy, so the check at the end can tell whether this value
    // was carried over.
    carProbe->runtimeOnly = 99;
    wheelProbe->other = outside;
    original->transform()->SetLocalPosition({5, 0, 0});

    // glm::quat takes w first, so this is no rotation. The given position replaces the original's:
    // the copy stands at (0, 1, 0), not at (5, 1, 0).
    GameObject* copy = Instantiate(original, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->transform()->position(), glm::vec3(0, 1, 0));
    auto* copyProbe = copy->GetComponent<ContentProbe>();
    GameObject* copyWheel = copy->transform()->Find("Wheel")->gameObject();
    EXPECT_EQ(copyProbe->other.Get(), copyWheel);
    EXPECT_EQ(copyProbe->peer.Get(), copyWheel->GetComponent<ContentProbe>());
    // Remapping is decided for each element: slot 0 points outside the copied tree and keeps its
    // target, while slot 1 points at the original root and moves to the copy.
    EXPECT_EQ(copyProbe->slots[0].target.Get(), outside);
    EXPECT_EQ(copyProbe->slots[1].target.Get(), copy);
    EXPECT_EQ(copyWheel->GetComponent<ContentProbe>()->other.Get(), outside);
    EXPECT_EQ(copyProbe->runtimeOnly, 7);
    EXPECT_EQ(carProbe->other.Get(), wheel);  // the original is untouched
}

TEST_F(ContentTest, TemplatesAreAssetsOutsideEveryScene) {
    // The id "lid" belongs to this file. Every instance has to turn the reference into its own
    // Lid, which is checked on Box1 below.
    WriteContent("Templates/Box.json", R"({"kind": "template", "objects": [{"name": "Box",
        "components": [{"type": "Probe", "fields": {"count": 3, "other": {"ref": "lid"}}}],
        "children": [{"id": "lid", "name": "Lid"}]}]})");
    // An override with an empty path applies to the root of the instance. The User object reaches
    // into the instance with the instance's id followed by a child's name, "box1/Lid", not with
    // the id used inside the template.
    WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [
        {"id": "box1", "template": "Templates/Box", "name": "Box1",
         "overrides": [{"path": "", "component": "Probe", "fields": {"count": 8}}]},
        {"name": "User", "components": [{"type": "Probe", "fields": {"other": {"ref": "box1/Lid"}}}]}]})");
    auto* tpl = Resources::Load<GameObject>("Templates/Box");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy());
    // The template has a scene of its own, but -1 marks it as none of those in the build list,
    // whose indexes start at 0.
    EXPECT_EQ(tpl->scene()->buildIndex(), -1);
    engine->scenes().LoadScene("Main");
    GameObject* box = GameObject::Find("Box1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<ContentProbe>()->count, 8);
    EXPECT_EQ(box->GetComponent<ContentProbe>()->other.Get(), box->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(GameObject::Find("User")->GetComponent<ContentProbe>()->other.Get(),
              GameObject::Find("Box1/Lid"));
    // The override changed only the instance. The template is shared by whatever is made from it,
    // so it must still hold the 3 from its file.
    EXPECT_EQ(tpl->GetComponent<ContentProbe>()->count, 3);
    // Found by type searches, skipped by build index.
    auto all = Object::FindObjectsOfTypeAll<ContentProbe>();
    EXPECT_EQ(std::count(all.begin(), all.end(), tpl->GetComponent<ContentProbe>()), 1);
}

TEST_F(ContentTest, AsyncLoadBuildsOverFramesReachesNinetyThenSwitches) {
    std::string objects;
    // Makes the objects O0 to O39, with a comma before each but the first so that the list stays
    // valid JSON.
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + "\"}";
    WriteContent("Scenes/Second.json", R"({"kind": "scene", "objects": [)" + objects + "]}");
    WriteContent("Scenes/Main.json",
                 R"({"kind": "scene", "objects": [{"name": "Keeper"}, {"name": "Old"}]})");
    engine->scenes().LoadScene("Main");
    // Keeper leaves Main here and must outlive the switch, while Old stays behind and must go with
    // the scene.
    engine->scenes().DontDestroyOnLoad(GameObject::Find("Keeper"));
    std::vector<std::pair<std::string, std::string>> changes;
    // Subscribed after Main is loaded, so the list holds only the change made by the asynchronous
    // load.
    engine->scenes().activeSceneChanged.Subscribe(
        [&](const SceneInfo& a, const SceneInfo& b) { changes.emplace_back(a.name, b.name); });

    auto op = engine->scenes().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    std::vector<float> seen;
    // Takes one progress value per frame. The limit of 100 ends the loop if the load never
    // finishes, and the assertion after it then fails.
    while (!op->isDone() && seen.size() < 100) {
        RunFrames(1);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(seen.size(), 5u) << "the build should take several frames";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Progress reaches 0.9 when the new scene is built and goes to 1 only with the switch, so the
    // last value but one is 0.9.
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Second");
    EXPECT_EQ(engine->scenes().GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // O39 is the last object in the file, so finding it shows that the build ran to the end of the
    // list before the switch.
    EXPECT_NE(GameObject::Find("O39"), nullptr);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"Main", "Second"}}));
}

TEST_F(ContentTest, UnlistedSceneIsRefused) {
    ExpectError("not in the build list");
    EXPECT_FALSE(engine->scenes().LoadScene("Elsewhere"));
    // The direct load answers with false, but the asynchronous one answers with a null operation,
    // so callers must test the pointer before asking for progress.
    EXPECT_EQ(engine->scenes().LoadSceneAsync("Elsewhere"), nullptr);
}

// A listed scene without a readable file fails its load (the game then exits with an error).
TEST_F(ContentTest, AListedSceneWithoutAFileFailsToLoad) {
    WriteContent("Scenes/Torn.json", R"({"kind": "scene", )");
    // Replaces the list from SetUp. Both names must be listed, or the loads would be refused for
    // that reason and the file errors would not appear.
    engine->scenes().SetBuildList({"Ghost", "Torn"});
    ExpectError("Scenes/Ghost: -: cannot open the file");
    ExpectError("Scenes/Torn: -: malformed JSON");
    EXPECT_FALSE(engine->scenes().LoadScene("Ghost"));
    EXPECT_FALSE(engine->scenes().LoadScene("Torn"));
}

TEST_F(ContentTest, CheckerReportsEveryFaultOfABrokenFolder) {
    WriteContent("BuildList.json", R"({"kind": "buildList", "scenes": ["Main", "Lost"]})");
    WriteContent("Scenes/Main.json",
                 R"({"kind": "scene", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    WriteContent("Data/Bad.json", R"({"kind": "data", "type": "Settings", "fields": {"cash": true}})");
    WriteContent("Data/Torn.json", R"({"kind": "data", )");
    WriteContent("Data/Huge.json", R"({"kind": "data", "type": "Settings", "fields": {"cash": 1e999}})");
    WriteContent("UI/Odd.json", R"({"kind": "uiSprite", "shape": 5})");
    ExpectError("Data/Bad");
    ExpectError("Data/Defaults");
    ExpectError("UI/Odd");
    ContentChecker checker;
    // This asset is never written, so the requirement fails for lack of a file. Data/Bad does
    // exist but holds Settings, so requiring a Probe there fails on the type.
    checker.RequireAsset("Data/Defaults", "Settings");
    checker.RequireAsset("Data/Bad", "Probe");
    auto faults = checker.Check(contentDir.string());
    auto has = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    // Counts the six files written above: the build list, one scene, three data files and one in
    // UI. Lost and Defaults are named but have no file, so they do not count.
    EXPECT_EQ(checker.filesChecked(), 6);
    EXPECT_TRUE(has("BuildList: -: scene \"Lost\" has no file Scenes/Lost.json"));
    EXPECT_TRUE(has("Scenes/Main: A: Nope: unknown component type \"Nope\""));
    EXPECT_TRUE(has("Data/Bad: -: Settings.cash: expected a whole number, found a boolean"));
    EXPECT_TRUE(has("Data/Torn: -: malformed JSON"));
    // The text is well formed, but 1e999 does not fit a double, so it fails in the parser just
    // like the file that is cut short.
    EXPECT_TRUE(has("Data/Huge: -: malformed JSON"));
    EXPECT_TRUE(has("UI/Odd: -: uiSprite: malformed resource: [json.exception.type_error.302]"));
    EXPECT_TRUE(has("Data/Defaults: -: a required Settings asset is missing"));
    EXPECT_TRUE(has("Data/Bad: -: a required asset must be a Probe"));
}

TEST_F(ContentTest, ShippedContentIsClean) {
    ContentChecker checker;
    auto faults = checker.Check(std::string(DW_SOURCE_DIR "/content"));
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // Without this, a wrong folder with nothing in it would pass as having no faults.
    EXPECT_GT(checker.filesChecked(), 0);
}

}  // namespace
}  // namespace dw::test
