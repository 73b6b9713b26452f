/*
 * Follows a Singleton through lookup, initialisation, duplication, scene changes and destruction,
 * using a manager that counts its hook calls. Instance() and the engine's creation handler can
 * each come first, and either way InternalInit may run only once. The tests get managers from the
 * scene files written in SetUp, or from MakeUnawakened, which holds activation back so that
 * Instance() can win. Duplicates are reported at once but lose their component only when a frame
 * runs, so those tests call RunFrames before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldOps.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/generic/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

using dw::GameObject;

// A manager that counts its set-ups and tear-downs.
class CountingManager : public Singleton<CountingManager> {
public:
    int inits = 0;
    int teardowns = 0;
    // Has to be called before the creation handler runs, since the flags are acted on while the
    // manager loads.
    void SetFlags(bool deactivate, bool persist) {
        _deactivateOnLoad = deactivate;
        _dontDestroyOnLoad = persist;
    }
    template <class V>
    void Reflect(V& v) {
        // Passing on to the base lets "_dontDestroyOnLoad" in a scene file reach the base's field;
        // the counters are left out.
        Singleton<CountingManager>::Reflect(v);
    }

protected:
    void InternalInit() override { ++inits; }
    void InternalOnDestroy() override {
        ++teardowns;
        ++teardownTotal;
    }

public:
    // Static, because a count inside the instance would be gone with it. Nothing sets it back
    // between tests, so they compare it with a value taken beforehand.
    static inline int teardownTotal = 0;
};

class SingletonTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The name has to match the "type" in the scene and template texts, or their components
        // could not be built.
        dw::TypeRegistry::Register<CountingManager>("CountingManager");
        // Instance() searches only listed scenes, so both names must be here for their managers to
        // be found.
        engine->scenes().SetBuildList({"First", "Second"});
        WriteContent("Scenes/First.json", Scene("First", false));
        WriteContent("Scenes/Second.json", Scene("Second", false));
    }
    // Builds a scene with one object that carries the manager; the flag goes in as a JSON boolean,
    // so Scene("First", true) ends up with "_dontDestroyOnLoad": true.
    static std::string Scene(const std::string& objectName, bool persist) {
        return R"({"kind": "scene", "objects": [{"name": ")" + objectName +
               R"(", "components": [{"type": "CountingManager", "fields": {"_dontDestroyOnLoad": )" +
               (persist ? "true" : "false") + "}}]}]}";
    }
    // Builds a manager in a listed scene without running its creation handler yet.
    CountingManager* MakeUnawakened(const std::string& name, GameObject** go = nullptr) {
        dw::Scene* listed = engine->scenes().CreateScene("First");
        // Made active before Make, so the object lands in this listed scene and the search can
        // find it.
        engine->scenes().SetActiveScene(listed);
        engine->SuspendActivation();
        GameObject* object = Make(name);
        auto* manager = object->AddComponent<CountingManager>();
        // Resuming does not wake the object by itself; the caller does that with RefreshTree, or
        // lets Instance() come first.
        engine->ResumeActivation();
        if (go)
            *go = object;
        return manager;
    }
};

TEST_F(SingletonTest, InstanceBeforeTheCreationHandlerInitialisesOnce) {
    GameObject* go = nullptr;
    CountingManager* manager = MakeUnawakened("M", &go);
    // This lookup does the initialising, so the handler further down has to notice that and leave
    // inits at 1.
    EXPECT_EQ(CountingManager::Instance(), manager);
    EXPECT_EQ(manager->inits, 1);
    go->RefreshTree();  // the engine's creation handler runs now
    EXPECT_EQ(manager->inits, 1);
    EXPECT_EQ(CountingManager::Instance(), manager);
    RunFrames(2);
    EXPECT_EQ(manager->inits, 1);
}

TEST_F(SingletonTest, FoundWhileInactiveAndDeactivatedOnLoad) {
    struct Case {
        bool startInactive;
        bool deactivateOnLoad;
        bool activeAfter;
    };
    // The cases in turn: an object that starts inactive is still found and stays inactive; an
    // active one is switched off by the flag; an active one without the flag stays on. Each is
    // initialised once.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        GameObject* go = nullptr;
        CountingManager* manager = MakeUnawakened("M", &go);
        manager->SetFlags(c.deactivateOnLoad, false);
        if (c.startInactive)
            go->SetActive(false);
        go->RefreshTree();
        EXPECT_EQ(CountingManager::Instance(), manager);
        EXPECT_EQ(manager->inits, 1);
        EXPECT_EQ(go->activeSelf(), c.activeAfter);
        EXPECT_EQ(CountingManager::Instance(), manager);
        // Destroyed at once, or the next case would find this manager instead of its own.
        dw::Object::DestroyImmediate(go);
    }
}

TEST_F(SingletonTest, SecondManagerInOneSceneLogsAndLosesItsComponent) {
    engine->scenes().LoadScene("First");
    CountingManager* first = CountingManager::Instance();
    ASSERT_NE(first, nullptr);
    // Announced before AddComponent, because the duplicate logs its error as soon as it is added.
    ExpectError("Another instance of CountingManager already exist! Destroying self...");
    GameObject* duplicate = Make("Duplicate");
    duplicate->AddComponent<CountingManager>();
    EXPECT_EQ(ErrorCount("Another instance of CountingManager already exist! Destroying self..."), 1);
    RunFrames(1);
    EXPECT_EQ(duplicate->GetComponent<CountingManager>(), nullptr);
    EXPECT_NE(GameObject::Find("Duplicate"), nullptr);  // the object stays
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
}

// Neither scene file sets the persist flag, so the first manager goes with its scene and the
// lookup has to find and initialise the new one.
TEST_F(SingletonTest, SceneChangeForgetsAManagerThatDoesNotPersist) {
    engine->scenes().LoadScene("First");
    CountingManager* first = CountingManager::Instance();
    ASSERT_NE(first, nullptr);
    engine->scenes().LoadScene("Second");
    CountingManager* second = CountingManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject()->name(), "Second");
    EXPECT_EQ(second->inits, 1);
}

TEST_F(SingletonTest, PersistentManagerSurvivesAndTheNewCopyDestroysItself) {
    // Replaces the files from SetUp, and has to come before LoadScene reads them.
    WriteContent("Scenes/First.json", Scene("First", true));
    WriteContent("Scenes/Second.json", Scene("Second", true));
    engine->scenes().LoadScene("First");
    CountingManager* kept = CountingManager::Instance();
    ASSERT_NE(kept, nullptr);
    ExpectError("Another instance of CountingManager already exist!");
    engine->scenes().LoadScene("Second");
    RunFrames(1);
    EXPECT_EQ(CountingManager::Instance(), kept);
    EXPECT_EQ(kept->inits, 1);
    // Only the component of the newcomer is removed; its object "Second" is still there to be
    // found.
    EXPECT_EQ(GameObject::Find("Second")->GetComponent<CountingManager>(), nullptr);
    EXPECT_EQ(ErrorCount("Another instance of CountingManager already exist!"), 1);
}

TEST_F(SingletonTest, DestroyingManagersTearsDownAndClearsOnlyTheCachedOne) {
    engine->scenes().LoadScene("First");
    CountingManager* cached = CountingManager::Instance();
    ASSERT_NE(cached, nullptr);
    GameObject* go = nullptr;
    // Held back so that the component is added without waking; toggling the object below wakes it
    // when the test wants it.
    engine->SuspendActivation();
    go = Make("NotCached");
    auto* other = go->AddComponent<CountingManager>();
    engine->ResumeActivation();
    int before = CountingManager::teardownTotal;
    go->SetActive(false);
    go->SetActive(true);  // awake now: it is a duplicate and removes itself
    ExpectError("Another instance");
    (void)other;
    RunFrames(1);
    // One teardown more, the duplicate's. The cached manager must not be cleared by it, which the
    // next two checks cover.
    EXPECT_EQ(CountingManager::teardownTotal, before + 1);
    EXPECT_EQ(CountingManager::Instance(), cached);
    EXPECT_TRUE(cached->IsInitialized());

    dw::Object::Destroy(cached);
    RunFrames(1);
    EXPECT_EQ(CountingManager::teardownTotal, before + 2);
    // The duplicate has already removed itself, so no other manager is left to take the place of
    // the destroyed one.
    EXPECT_EQ(CountingManager::Instance(), nullptr);
}

TEST_F(SingletonTest, SkipsTemplatesAndUnlistedScenesAndDoesNotInitialiseWhenNotPlaying) {
    // An unlisted scene (the default one) and a template are both skipped by the search.
    engine->SuspendActivation();
    // With activation suspended the handler cannot register this manager on its own, so the result
    // depends on the search alone.
    Make("Loose")->AddComponent<CountingManager>();
    engine->ResumeActivation();
    WriteContent(
        "Templates/Prefab.json",
        R"({"kind": "template", "objects": [{"name": "Prefab", "components": [{"type": "CountingManager"}]}]})");
    ASSERT_NE(dw::Resources::Load<GameObject>("Templates/Prefab"), nullptr);
    EXPECT_EQ(CountingManager::Instance(), nullptr);

    // Outside play mode a manager is still found and returned, but InternalInit does not run, so
    // inits stays 0.
    dw::Application::SetPlaying(false);
    CountingManager* manager = MakeUnawakened("Listed");
    EXPECT_EQ(CountingManager::Instance(), manager);
    EXPECT_EQ(manager->inits, 0);
    // The setting belongs to the application and not to this test, so it is put back.
    dw::Application::SetPlaying(true);
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
