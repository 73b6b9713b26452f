/*
 * Checks how a track segment finds the rigid bodies of its listed hurdles when it is placed, and
 * how it then switches them together. Each test writes a template, places a copy through Place and
 * works on that copy's children by name. The setters are followed by simulated time or direct
 * reads of the bodies, so both the stored flags and the physical effect are covered. A body
 * outside the hurdle list serves as the control that must stay untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LevelPatchComponent.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Levels::Core {
namespace {

using dw::RigidbodyConstraints;

// A segment with three boxes in the air listed as hurdles out of their child order, and a fourth
// box ("Loose") that is not a hurdle.
const char* kSegment = R"({"kind": "template", "objects": [{"name": "Seg",
    "components": [{"type": "LevelPatchComponent", "fields": {
        "hurdlesObj": [{"ref": "h2"}, {"ref": "h0"}, {"ref": "h1"}], "damagePercentage": 40}}],
    "children": [
        {"id": "h0", "name": "H0", "transform": {"localPosition": [-3, 3, 10]},
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"id": "h1", "name": "H1", "transform": {"localPosition": [0, 3, 10]},
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"id": "h2", "name": "H2", "transform": {"localPosition": [3, 3, 10]},
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "Loose", "transform": {"localPosition": [6, 3, 10]},
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})";

// Places segments by themselves in an empty scene built in code, so no level manager or game
// manager can switch the hurdles behind the test's back.
class LevelPatchComponentTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
    }
    // Places a copy of the template at `path` as the game manager does.
    LevelPatchComponent* Place(const std::string& path, const std::string& text) {
        // The path is used twice: with .json for the file on disk and without it for the resource
        // load.
        WriteContent(path + ".json", text);
        auto* tpl = dw::Resources::Load<dw::GameObject>(path);
        EXPECT_NE(tpl, nullptr);
        // Tests work on a copy because hurdle references have to be redirected from the template's
        // children to the copy's own. The copy's name gets "(Clone)" added, which the missing-body
        // message shows.
        dw::GameObject* copy = dw::Instantiate(tpl);
        return copy->GetComponent<LevelPatchComponent>();
    }
    // Looks the child up by name and follows the result at once, so the name must exist under the
    // segment and the child must be a direct match for Find.
    static dw::Rigidbody* Body(LevelPatchComponent* patch, const std::string& child) {
        return patch->transform()->Find(child)->gameObject()->GetComponent<dw::Rigidbody>();
    }
    // Reads the world height; the segment is placed without an offset, so a box that has not moved
    // still reads its template value of 3.
    static float Height(LevelPatchComponent* patch, const std::string& child) {
        return patch->transform()->Find(child)->position().y;
    }
};

TEST_F(LevelPatchComponentTest, APlacedSegmentHoldsItsHurdlesStillUntilTheRunThenLocksThem) {
    LevelPatchComponent* patch = Place("Templates/Seg", kSegment);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->GetPatchName(), "");
    patch->SetPatchName("City Crossing");
    EXPECT_EQ(patch->GetPatchName(), "City Crossing");
    EXPECT_FLOAT_EQ(patch->DamagePercentage(), 40.0f);

    // The copy's own bodies, in the listed order, not the template's.
    const std::vector<std::string> order = {"H2", "H0", "H1"};
    // Fatal on purpose: the loop below indexes the list by the expected order and would read past
    // the end of a shorter one. The order H2, H0, H1 follows the field, not the children.
    ASSERT_EQ(patch->HurdlesRigidbodies().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(patch->HurdlesRigidbodies()[i].Get(), Body(patch, order[i])) << order[i];

    struct Step {
        std::string name;
        bool kinematic;
        RigidbodyConstraints constraints;
        bool falls;  // hurdles drop under gravity during the step
    };
    // The steps build on one another, so their order matters: the last one can only show the
    // hurdles falling because the earlier ones kept them at height 3.
    const Step steps[] = {
        {"as placed: kinematic, unlocked", true, RigidbodyConstraints::None, false},
        {"run starts: dynamic, positions locked", false, RigidbodyConstraints::FreezePosition, false},
        {"1.5 s later: everything locked", false, RigidbodyConstraints::FreezeAll, false},
        {"unlocked again: they fall", false, RigidbodyConstraints::None, true},
    };
    // The first step checks the state that placement itself left behind, so the setters are
    // skipped for it.
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!first) {
            // Both calls come before time runs on. A hurdle that was dynamic and unlocked for even
            // part of the half second would already have dropped.
            patch->SetHurdlesKinematic(step.kinematic);
            patch->SetHurdlesRigidbodyContraints(step.constraints);
        }
        first = false;
        // Half a second of free fall under ordinary gravity is more than a metre, far beyond the
        // 0.1 margin of the 2.9 limit, so falling and holding cannot be confused.
        RunSeconds(0.5);
        for (const std::string& hurdle : order) {
            EXPECT_EQ(Body(patch, hurdle)->isKinematic(), step.kinematic) << hurdle;
            EXPECT_EQ(Body(patch, hurdle)->constraints(), step.constraints) << hurdle;
            if (step.falls)
                EXPECT_LT(Height(patch, hurdle), 2.9f) << hurdle;
            else
                EXPECT_FLOAT_EQ(Height(patch, hurdle), 3.0f) << hurdle;
        }
        // The box that is not a hurdle is never switched and drops at once.
        EXPECT_FALSE(Body(patch, "Loose")->isKinematic());
        // Checked in each step, so a setter that reached every body in the segment, not just the
        // listed ones, would fail here.
        EXPECT_EQ(Body(patch, "Loose")->constraints(), RigidbodyConstraints::None);
        EXPECT_LT(Height(patch, "Loose"), 2.9f);
    }
}

TEST_F(LevelPatchComponentTest, ASegmentWithoutHurdlesIsPlacedAndSwitchedWithoutEffect) {
    LevelPatchComponent* patch =
        Place("Templates/Empty", R"({"kind": "template", "objects": [{"name": "Empty",
        "components": [{"type": "LevelPatchComponent"}],
        "children": [{"name": "Crate", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})");
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(patch->HurdlesRigidbodies().empty());
    // Uses the settings that differ most from a body's defaults, so any effect on the crate would
    // show in the checks that follow.
    patch->SetHurdlesKinematic(true);
    patch->SetHurdlesRigidbodyContraints(RigidbodyConstraints::FreezeAll);
    RunFrames(2);
    EXPECT_FALSE(Body(patch, "Crate")->isKinematic());
    EXPECT_EQ(Body(patch, "Crate")->constraints(), RigidbodyConstraints::None);
    // The template sets no damagePercentage, so this is the component's default: all parts are
    // required.
    EXPECT_FLOAT_EQ(patch->DamagePercentage(), 100.0f);
}

TEST_F(LevelPatchComponentTest, AHurdleWithoutABodyIsReportedAndTheOthersAreStillSwitched) {
    // Announced before Place because the missing body is reported during placement, when the
    // segment collects its hurdles.
    ExpectError("#Tegrin Track segment Bad(Clone): hurdle 0 (Sign) has no rigid body");
    LevelPatchComponent* patch = Place("Templates/Bad", R"({"kind": "template", "objects": [{"name": "Bad",
        "components": [{"type": "LevelPatchComponent", "fields": {"hurdlesObj": [{"ref": "sign"}, {"ref": "box"}]}}],
        "children": [{"id": "sign", "name": "Sign", "components": [{"type": "BoxCollider"}]},
                     {"id": "box", "name": "Box", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})");
    ASSERT_NE(patch, nullptr);
    // The hurdle without a body keeps its slot as a null entry, so positions in the body list
    // still match positions in the hurdle list. Code that walks the list has to expect null.
    ASSERT_EQ(patch->HurdlesRigidbodies().size(), 2u);
    EXPECT_EQ(patch->HurdlesRigidbodies()[0].Get(), nullptr);
    // Placement made the box kinematic although the entry before it was empty, so the null does
    // not end the pass early.
    EXPECT_TRUE(Body(patch, "Box")->isKinematic());
    patch->SetHurdlesKinematic(false);
    patch->SetHurdlesRigidbodyContraints(RigidbodyConstraints::FreezePosition);
    EXPECT_FALSE(Body(patch, "Box")->isKinematic());
    EXPECT_EQ(Body(patch, "Box")->constraints(), RigidbodyConstraints::FreezePosition);
    // Still one report after both setters: they pass over the empty entry without logging again.
    EXPECT_EQ(ErrorCount("has no rigid body"), 1);
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Core
