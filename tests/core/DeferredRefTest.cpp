/*
 * Tests the reference field that can hold an asset's path and load the asset on the first Get().
 * LoadHolder writes a scene around a given reference, loads it and returns the holder's probe, and
 * the tests then watch what is loaded or reported before and after Get() is called. References
 * within the scene file, copies made by Instantiate and the content checker are covered too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ContentProbe.h"
#include "tests/support/EngineFixture.h"
#include "tools/ContentChecker.h"

namespace dw::test {
namespace {

// A scene whose probe names the probe of a template file with a deferred reference.
class DeferredRefTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TypeRegistry::Register<ContentProbe>("Probe");
        TypeRegistry::Register<ProbeSettings>("Settings");
        engine->scenes().SetBuildList({"Main"});
        // Part has a Probe on its root and Bare has none. Bare is therefore a file that exists and
        // loads but cannot satisfy the field.
        WriteContent("Templates/Part.json", R"({"kind": "template", "objects": [
            {"name": "Part", "components": [{"type": "Probe", "fields": {"count": 3}}]}]})");
        WriteContent("Templates/Bare.json", R"({"kind": "template", "objects": [{"name": "Bare"}]})");
    }
    // Loads the scene with a holder whose `later` field is `reference`; the holder's probe.
    ContentProbe* LoadHolder(const std::string& reference) {
        // The reference is pasted in as raw JSON, so it must be a complete value. The child with
        // the id "kid" is there for references inside the file.
        WriteContent("Scenes/Main.json", R"({"kind": "scene", "objects": [{"name": "Holder", "components": [
            {"type": "Probe", "fields": {"later": )" +
                                             reference + R"(}}],
            "children": [{"id": "kid", "name": "Kid", "components": [{"type": "Probe"}]}]}]})");
        // Expected to succeed even for the faulty references: a bad field is reported, but the
        // scene still loads and the holder exists.
        EXPECT_TRUE(engine->scenes().LoadScene("Main"));
        GameObject* holder = GameObject::Find("Holder");
        return holder ? holder->GetComponent<ContentProbe>() : nullptr;
    }
};

TEST_F(DeferredRefTest, TheAssetLoadsOnFirstUseAndEveryCopyReachesIt) {
    ContentProbe* holder = LoadHolder(R"({"asset": "Templates/Part", "component": "Probe"})");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(Resources::IsLoaded("Templates/Part")) << "loading the scene left the template alone";
    // The dump has to come before the first Get(). Afterwards the template is loaded anyway, and
    // the check that follows would show nothing.
    EXPECT_EQ(DumpObjectFields(*holder)["later"].dump(), R"({"asset":"Templates/Part","component":"Probe"})");
    EXPECT_FALSE(Resources::IsLoaded("Templates/Part")) << "a dump names the asset without loading it";

    ContentProbe* part = holder->later.Get();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->count, 3);
    // The field reaches the same shared template that Resources hands out, not an instance made
    // for this holder.
    EXPECT_EQ(part->gameObject(), Resources::Load<GameObject>("Templates/Part"));
    GameObject* copy = Instantiate(holder->gameObject());
    EXPECT_EQ(copy->GetComponent<ContentProbe>()->later.Get(), part) << "a copy keeps the asset";
}

TEST_F(DeferredRefTest, AReferenceInsideTheFileResolvesAtOnceAndACopyPointsInsideItself) {
    ContentProbe* holder = LoadHolder(R"({"ref": "kid"})");
    ASSERT_NE(holder, nullptr);
    GameObject* kid = GameObject::Find("Holder/Kid");
    EXPECT_EQ(holder->later.Get(), kid->GetComponent<ContentProbe>());
    // A target in the same file is resolved during the load, so there is no path to keep. That
    // also lets Instantiate remap it to the copy's own child, where an asset reference stays on
    // the shared asset.
    EXPECT_TRUE(holder->later.assetPath().empty());
    GameObject* copy = Instantiate(holder->gameObject());
    EXPECT_EQ(copy->GetComponent<ContentProbe>()->later.Get(),
              copy->transform()->Find("Kid")->gameObject()->GetComponent<ContentProbe>());
}

TEST_F(DeferredRefTest, FaultsNameWhereTheReferenceWasRead) {
    struct Case {
        const char* reference;
        bool reportedByTheLoad;  // else by the first use
        const char* error;
    };
    // A missing file or a malformed reference can be seen without loading the asset, so the load
    // reports it. Whether Bare has a Probe is known only once it is loaded, so those two cases
    // surface at the first Get().
    const Case cases[] = {
        {R"({"asset": "Templates/Gone"})", true, "missing asset \"Templates/Gone\""},
        {R"({"asset": 5})", true, "the reference's \"asset\" must be a resource path"},
        {R"({"asset": "Templates/Part", "component": 5})", true, "the reference's \"component\" must be"},
        {R"({"asset": "Templates/Bare", "component": "Probe"})", false,
         "asset \"Templates/Bare\" has no Probe on its root"},
        {R"({"asset": "Templates/Bare"})", false, "reference does not point at a Probe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::string error = std::string("Scenes/Main: Holder: Probe.later: ") + c.error;
        ExpectError(error);
        // Counts are compared with this starting value, so only errors from the current round
        // matter. For "Templates/Gone" the load adds 1 and both Get() calls add 0; for Bare the
        // load adds 0, the first Get() adds 1 and the second adds 0.
        const int before = ErrorCount(error);
        ContentProbe* holder = LoadHolder(c.reference);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(ErrorCount(error) - before, c.reportedByTheLoad ? 1 : 0);
        EXPECT_EQ(holder->later.Get(), nullptr);
        EXPECT_EQ(holder->later.Get(), nullptr);
        EXPECT_EQ(ErrorCount(error) - before, 1) << "reported once, however often it is used";
    }
}

TEST_F(DeferredRefTest, TheCheckerLoadsWhatDeferredReferencesName) {
    // Only writes and loads the scene. Get() is never called, so the fault is still unreported
    // when the checker starts and has to be found by the checker itself.
    LoadHolder(R"({"asset": "Templates/Bare", "component": "Probe"})");
    ContentChecker checker;
    auto faults = checker.Check(contentDir.string());
    // Exactly one fault also means that the two template files raise none. The assertion stops the
    // test before the element is read if the list is empty.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0],
              "Scenes/Main: Holder: Probe.later: asset \"Templates/Bare\" has no Probe on its root");
}

}  // namespace
}  // namespace dw::test
