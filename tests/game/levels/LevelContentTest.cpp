/*
 * Checks the level content itself: it parses the main scene's JSON for the level catalogue and
 * compares what the entries promise with the segments they point to. One test loads each segment
 * as a template, inspects its markers, then places a copy to see how its hurdle bodies are held.
 * The other stays with the raw segment files and counts which hurdle kinds stand in them. Both
 * take their levels from the same catalogue lookup, so a level absent from that list is not
 * checked here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelPatchComponent.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Levels::Core {
namespace {

using Json = nlohmann::json;

class LevelContentTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
    }
    // The level catalogue as the main scene sets it.
    static Json Catalogue() {
        // The two literals join at compile time, so DW_SOURCE_DIR has to be a string literal here.
        std::ifstream in(std::string(DW_SOURCE_DIR "/content/Scenes/01_MainMenu.json"));
        Json scene = Json::parse(in);
        for (const Json& root : scene["objects"]) {
            if (root.value("name", "") != "MainMenuRoot")
                continue;
            const Json& children = root["children"];
            for (size_t i = 0; i < children.size(); ++i) {
                if (children[i].value("name", "") != "LevelManager")
                    continue;
                EXPECT_GT(i, 0u);
                EXPECT_EQ(children[i - 1].value("name", ""), "GameDataManager");  // placed right after it
                // The list is read from the first component on the object, so the one holding
                // "levels" must stay at index 0.
                return children[i]["components"][0]["fields"]["levels"];
            }
        }
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // recorded and the empty array then fails the callers too: the size is not 15, and every
        // hurdle kind counts zero levels.
        ADD_FAILURE() << "no LevelManager under MainMenuRoot";
        return Json::array();
    }
    // The trigger markers of a segment, by kind.
    static std::map<InteractableType, int> Triggers(dw::GameObject* segment) {
        std::map<InteractableType, int> kinds;
        for (InteractableComponent* marker : segment->GetComponentsInChildren<InteractableComponent>(true)) {
            auto* collider = marker->gameObject()->GetComponent<dw::Collider>();
            // A marker with no collider on its own object, or with a solid one, is left out of the
            // count.
            if (collider && collider->isTrigger())
                ++kinds[marker->InteractableType()];
        }
        return kinds;
    }
};

TEST_F(LevelContentTest, TheMainSceneListsFifteenPlayableSegmentsWithTheFirstOpen) {
    Json levels = Catalogue();
    ASSERT_EQ(levels.size(), 15u);
    std::map<std::string, int> trailKinds;
    std::set<std::string> stageKinds[3];  // the trail kinds of each of the map's groups of five
    // Starting from zero, damage must rise strictly from level to level, while the part count may
    // repeat: parts of 3, 3, 5 pass, but damage of 20, 20 fails.
    float lastDamage = 0.0f;
    int lastParts = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        const Json& property = level["levelProperty"];
        const std::string path = level["levelPatchComponent"]["asset"];
        SCOPED_TRACE(path);
        EXPECT_EQ(property["IsLocked"], i != 0);
        EXPECT_EQ(property["levelIndex"], static_cast<int>(i));
        EXPECT_EQ(property["levelMode"], "Trails");
        EXPECT_FALSE(property["name"].get<std::string>().empty());
        EXPECT_FALSE(property["trailModeLevel"]["trailObjectives"].empty());
        const std::string trail = property["trailModeLevel"]["trailsMode"];
        ++trailKinds[trail];
        // Integer division picks the group: levels 0 to 4 go to 0, 5 to 9 to 1, 10 to 14 to 2. The
        // size assertion above keeps the index within the array.
        stageKinds[i / 5].insert(trail);
        // The asks rise along the map.
        const int parts = property["trailModeLevel"]["maxCrashParts"];
        EXPECT_GE(parts, lastParts);
        lastParts = parts;

        auto* tpl = dw::Resources::Load<dw::GameObject>(path);
        ASSERT_NE(tpl, nullptr);
        auto* patch = tpl->GetComponent<LevelPatchComponent>();
        ASSERT_NE(patch, nullptr);
        ASSERT_NE(patch->StartPoint(), nullptr);
        ASSERT_NE(patch->EndPoint(), nullptr);
        // Levels run towards +z, with the end more than 50 units beyond the start.
        EXPECT_GT(patch->EndPoint()->position().z, patch->StartPoint()->position().z + 50.0f);
        EXPECT_GT(patch->DamagePercentage(), 0.0f);
        EXPECT_LE(patch->DamagePercentage(), 100.0f);
        EXPECT_GT(patch->DamagePercentage(), lastDamage);
        lastDamage = patch->DamagePercentage();
        // Looking up a kind that was not found inserts a zero, which is what lets the checks below
        // compare absent kinds with 0.
        std::map<InteractableType, int> triggers = Triggers(tpl);
        EXPECT_EQ(triggers[InteractableType::FinishLine], 1);
        EXPECT_GE(triggers[InteractableType::Hurdles],
                  1);  // the segment's own zone, and any placed press or cannon zone
        // A Challenge level catches a fall below every piece of its road; other levels have no catch.
        if (trail == "Challenge")
            EXPECT_GE(triggers[InteractableType::FreeFallTrigger], 1);
        else
            EXPECT_EQ(triggers[InteractableType::FreeFallTrigger], 0);

        // A placed copy collects a body for every hurdle and holds them all still.
        dw::GameObject* copy = dw::Instantiate(tpl);
        auto* placed = copy->GetComponent<LevelPatchComponent>();
        ASSERT_FALSE(placed->HurdlesRigidbodies().empty());
        for (const auto& body : placed->HurdlesRigidbodies()) {
            ASSERT_NE(body.Get(), nullptr);
            // The copy must hold its own bodies, in the scene it was placed in, and not refer back
            // to the template's.
            EXPECT_EQ(body->gameObject()->scene(), copy->scene());
            EXPECT_TRUE(body->isKinematic());
        }
        // Removed at once, so that one level's copy is not still standing when the next is placed.
        dw::Object::DestroyImmediate(copy);
    }
    for (const std::set<std::string>& kinds : stageKinds)
        EXPECT_EQ(kinds.size(), 3u) << "every stage mixes the three trail kinds";
}

// Every kind of hurdle of the game stands in at least two levels, so that each is met more than once
// along the map.
TEST_F(LevelContentTest, EveryHurdleKindStandsInAtLeastTwoLevels) {
    // A kind: the templates that place it, or a component that makes it.
    const std::map<std::string, std::set<std::string>> kinds = {
        {"deformable barrier", {"Templates/Hurdles/DeformableBarrier"}},
        {"hydraulic press zone", {"Templates/Hurdles/HydraulicPressZone"}},
        {"cannon battery", {"Templates/Hurdles/SmileyCannonBattery"}},
        {"breakaway gate", {"Templates/Props/BreakawayGate"}},
        {"swinging barrier", {"Templates/Props/SwingingBarrier"}},
        {"turning barrier", {"Templates/Props/TurningBarrier"}},
        {"soft body", {"Templates/Props/SoftCube", "Templates/Props/SoftStar"}},
        {"sprung post", {"SpringJoint"}},
    };
    // Counts levels, not placements: a level with both a soft cube and a soft star adds one to
    // "soft body".
    std::map<std::string, int> levelsWith;
    for (const Json& level : Catalogue()) {
        const std::string path = level["levelPatchComponent"]["asset"];
        std::ifstream in(std::string(DW_SOURCE_DIR "/content/") + path + ".json");
        ASSERT_TRUE(in) << path;
        // Every template placed and every component type in the segment.
        std::set<std::string> found;
        // Walks the object tree with an explicit stack. Placed templates are noted by path but not
        // opened, so a component counts only where the segment file itself lists it.
        std::vector<Json> open = Json::parse(in)["objects"];
        while (!open.empty()) {
            // Taken by value, because the pop below destroys the element that back() refers to.
            const Json object = open.back();
            open.pop_back();
            if (object.contains("template"))
                found.insert(object["template"].get<std::string>());
            for (const Json& component : object.value("components", Json::array()))
                found.insert(component.value("type", ""));
            for (const Json& child : object.value("children", Json::array()))
                open.push_back(child);
        }
        for (const auto& [kind, marks] : kinds) {
            if (std::any_of(marks.begin(), marks.end(),
                            [&](const std::string& m) { return found.count(m) > 0; }))
                ++levelsWith[kind];
        }
    }
    // Goes through the expected kinds rather than the counted ones, so a kind found in no level
    // reads as 0 and fails under its own name.
    for (const auto& [kind, marks] : kinds)
        EXPECT_GE(levelsWith[kind], 2) << kind;
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Core
