/*
 * Pins down the order in which the engine calls a behaviour's hooks and what becomes of objects
 * and handles when they are destroyed. Recorder appends each hook to the shared list "calls"; a
 * test acts on objects or runs frames, then takes the list and compares it. SetUp empties the
 * list, since it outlives each test. Hooks caused directly by a call such as AddComponent or
 * SetActive appear at once, while Start and the per-frame hooks need RunFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

std::vector<std::string> calls;

// Records every hook it receives as "name:Hook".
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { calls.push_back(gameObject()->name() + ":" + hook); }
    // Lets a test act from inside the engine's update pass, where creating or destroying objects
    // is hardest to get right. It runs after "Update" has been noted.
    std::function<void(Recorder&)> onUpdate;
};

// Overrides no per-frame hook.
class Quiet : public Behaviour {};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
    // Returns the list and leaves it empty, so each check sees only the hooks since the one
    // before.
    static std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // The same without FixedUpdate, whose count per frame depends on the clock's phase.
    static std::vector<std::string> TakeFrameHooks() {
        auto all = Take();
        std::erase_if(all, [](const std::string& s) { return s.ends_with(":FixedUpdate"); });
        return all;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFramesRunHooksInOrder) {
    Make("a")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
    RunFrames(2);  // 1/60 s frames: the first has no fixed step yet, the second one
    EXPECT_EQ(Take(),
              (Calls{"a:Start", "a:Update", "a:LateUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = Make("parent");
    parent->SetActive(false);
    // Adding a component below an inactive parent calls nothing; Awake is held back until the tree
    // becomes active.
    Make("child", parent)->AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"child:Awake", "child:OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake is missing here because it runs once in a behaviour's life, while the enable hooks
    // follow each change.
    EXPECT_EQ(Take(), (Calls{"child:OnDisable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotEnable) {
    GameObject* go = Make("a");
    // With activation running, AddComponent would call Awake and OnEnable before SetEnabled(false)
    // could take effect. Suspending it lets the component be set up first, and RefreshTree then
    // delivers what was held back.
    engine->SuspendActivation();
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    engine->ResumeActivation();
    go->RefreshTree();
    EXPECT_EQ(Take(), (Calls{"a:Awake"}));
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(TakeFrameHooks(), (Calls{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* spawner = Make("spawner")->AddComponent<Recorder>();
    // Uses up the spawner's own Start, so that it does not appear in the sequence below.
    RunFrames(1);
    spawner->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::Create("spawned")->AddComponent<Recorder>();
    };
    Take();
    RunFrames(2);
    // Awake and OnEnable of the new object run inside the spawner's Update, but it gets no
    // LateUpdate in that frame. Its Start comes at the beginning of the second frame, ahead of
    // every Update.
    EXPECT_EQ(TakeFrameHooks(), (Calls{"spawner:Update", "spawned:Awake", "spawned:OnEnable",
                                       "spawner:LateUpdate", "spawned:Start", "spawner:Update",
                                       "spawned:Update", "spawner:LateUpdate", "spawned:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyInCallbackRunsAtFrameEndAndNullsHandles) {
    GameObject* victim = Make("victim");
    victim->AddComponent<Recorder>();
    GameObject* child = Make("child", victim);
    // The child is not destroyed by name anywhere; its handle must go null because it goes with
    // its parent.
    Ref<GameObject> childRef(child);
    auto* killer = Make("killer")->AddComponent<Recorder>();
    killer->onUpdate = [victim](Recorder& self) {
        self.onUpdate = nullptr;
        Object::Destroy(victim);
        Object::Destroy(victim);  // twice is harmless
    };
    RunFrames(1);
    Calls seen = Take();
    // The victim is not updated once destroyed, and goes at the end of the frame.
    auto at = std::find(seen.begin(), seen.end(), "victim:OnDisable");
    ASSERT_NE(at, seen.end());
    // OnDestroy has to follow OnDisable directly, with no other hook in between.
    EXPECT_EQ(*(at + 1), "victim:OnDestroy");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "victim:LateUpdate"), 0);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

// A destroyed object's slot is reused by the next object: the old handle must stay null and
// must not equal the new object's handle, nor another stale or a null handle.
TEST_F(LifecycleTest, HandleOfADestroyedObjectNeverResolvesTheSlotsNextObject) {
    GameObject* first = Make("first");
    GameObject* second = Make("second");
    Ref<GameObject> stale(first);
    Ref<GameObject> otherStale(second);
    const Ref<GameObject> copy = stale;
    EXPECT_TRUE(copy == stale);
    Object::DestroyImmediate(first);
    Object::DestroyImmediate(second);
    GameObject* reused = Make("reused");  // takes one of the freed slots
    Ref<GameObject> fresh(reused);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(otherStale.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), reused);
    EXPECT_FALSE(stale == fresh);
    EXPECT_FALSE(otherStale == fresh);
    // Both handles read as null, yet they named different objects. Equality compares what a handle
    // was made for, not what it resolves to, so a stale handle also differs from an empty one.
    EXPECT_FALSE(stale == otherStale);
    EXPECT_FALSE(stale == Ref<GameObject>());
    EXPECT_TRUE(stale == copy);
    EXPECT_TRUE(stale == nullptr);  // reads as null all the same
}

TEST_F(LifecycleTest, DestroyingTheRunningComponentAndSiblingsIsSafe) {
    GameObject* go = Make("a");
    auto* first = go->AddComponent<Recorder>();
    auto* second = go->AddComponent<Recorder>();
    // The first component removes its sibling, whose Update is still to come in the same pass, and
    // then itself while its own Update is running. The pass must cope with both.
    first->onUpdate = [go, second](Recorder& self) {
        Object::DestroyImmediate(second);
        Object::DestroyImmediate(&self);
        (void)go;
    };
    // The second frame shows that the engine no longer holds on to either component.
    RunFrames(2);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->components().size(), 1u);  // the transform
}

TEST_F(LifecycleTest, QuietBehaviourIsNeverCalledPerFrame) {
    auto* quiet = Make("q")->AddComponent<Quiet>();
    // Hooks() is a set of bits for the hooks a class overrides. With no bit set, the engine has no
    // reason to call the behaviour each frame.
    EXPECT_EQ(quiet->Hooks(), 0u);
    EXPECT_NE(Make("r")->AddComponent<Recorder>()->Hooks() & kHookUpdate, 0u);
}

TEST_F(LifecycleTest, FindObjectsOfTypeAllIncludesInactive) {
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    auto* a = hidden->AddComponent<Quiet>();
    auto* b = Make("shown")->AddComponent<Quiet>();
    EXPECT_EQ(Object::FindObjectsOfTypeAll<Quiet>(), (std::vector<Quiet*>{a, b}));
    // The single search skips inactive objects: it returns b although a was made first and heads
    // the list above.
    EXPECT_EQ(Object::FindObjectOfType<Quiet>(), b);
}

}  // namespace
}  // namespace dw::test
