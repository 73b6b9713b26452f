/*
 * Checks the math and notification pieces that scene objects rest on: Euler angles, the transform
 * hierarchy with its cached world values, events, and animation curves. The transform tests build
 * small hierarchies through the engine fixture, change them and compare world results with values
 * worked out by hand. The Euler, event and curve tests need no engine and run on plain values.
 * Several tests carry state from one step to the next, so the order of their steps and table rows
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Compares by component with a tolerance, because rotations through quaternions leave small
// rounding errors.
void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, AnglesApplyZThenXThenY) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;  // where +z ends up
        glm::vec3 right;    // where +x ends up
    };
    // The last two rows fix the order. For {90, 90, 0}, pitch takes +z to -y, where yaw leaves it,
    // while +x ignores pitch and is yawed to -z. For {0, 90, 90}, roll takes +x to +y and yaw then
    // leaves it there; yaw first would have ended at -z.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},    // pitch down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},     // roll
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},  // pitch then yaw
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},    // roll then yaw
    };
    for (const Case& c : cases) {
        glm::quat q = QuatFromEuler(c.euler);
        ExpectVecNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectVecNear(q * glm::vec3(1, 0, 0), c.right);
    }
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(350, 5, 270), glm::vec3(45, 181, 0), glm::vec3(0, 0, 0)}) {
        glm::vec3 back = EulerFromQuat(QuatFromEuler(e));
        glm::quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        // Angles are not compared directly, since different triples can describe one rotation. A
        // quaternion and its negative are the same rotation too, so the absolute dot product must
        // be 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360);
    }
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, HierarchyComposesAndReparentingKeepsOrResetsTheWorldPose) {
    GameObject* parent = Make("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = Make("child", parent);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The parent scales (0, 0, 1) to (0, 0, 2), yaw turns that to (2, 0, 0), and its position adds
    // 10.
    ExpectVecNear(child->transform()->position(), {12, 0, 0});
    ExpectVecNear(child->transform()->forward(), {1, 0, 0});
    ExpectVecNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({1, 2, 3})),
                  {1, 2, 3});
    // Directions are rotated but not scaled: the result has length 1 although the parent scales by
    // 2.
    ExpectVecNear(child->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});

    GameObject* other = Make("other");
    other->transform()->SetLocalPosition({0, 5, 0});
    // Passing true keeps the world pose, so the local position is recomputed as (12, 0, 0) - (0,
    // 5, 0) = (12, -5, 0).
    child->transform()->SetParent(other->transform(), true);
    ExpectVecNear(child->transform()->position(), {12, 0, 0});
    ExpectVecNear(child->transform()->lossyScale(), {2, 2, 2});
    // Passing false keeps the local values instead, so (12, -5, 0) stays and the world pose
    // changes with the new parent.
    child->transform()->SetParent(parent->transform(), false);
    ExpectVecNear(child->transform()->localPosition(), {12, -5, 0});
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    // A null parent makes the child a root of its own, still in the same scene.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->transform()->root(), child->transform());
    EXPECT_EQ(child->scene(), parent->scene());
}

// World matrices are cached until something above changes; each change below is made after the
// cache of the grandchild was filled.
TEST_F(TransformTest, CachedWorldMatricesFollowEveryChangeAbove) {
    GameObject* top = Make("top");
    GameObject* middle = Make("middle", top);
    GameObject* leaf = Make("leaf", middle);
    leaf->transform()->SetLocalPosition({0, 0, 1});
    GameObject* other = Make("other");
    other->transform()->SetLocalPosition({0, 100, 0});
    // The rows build on one another and cannot be reordered. The leaf starts at (0, 0, 1): moving
    // the top gives (5, 0, 1), turning the middle gives (6, 0, 0), and doubling the scale gives 5
    // + 2 = 7. Under the other parent the scale is gone and the turned offset (1, 0, 0) remains,
    // at height 100 and then 50. The last row doubles that offset.
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 leafWorld;
    } cases[] = {
        {"top moved",
         [&] {
             top->transform()->SetLocalPosition({5, 0, 0});
         },
         {5, 0, 1}},
        {"middle turned",
         [&] {
             middle->transform()->SetLocalEulerAngles({0, 90, 0});
         },
         {6, 0, 0}},
        {"top scaled",
         [&] {
             top->transform()->SetLocalScale({2, 2, 2});
         },
         {7, 0, 0}},
        {"middle reparented",
         [&] { middle->transform()->SetParent(other->transform(), false); },
         {1, 100, 0}},
        {"new parent moved",
         [&] {
             other->transform()->SetLocalPosition({0, 50, 0});
         },
         {1, 50, 0}},
        {"leaf itself",
         [&] {
             leaf->transform()->SetLocalPosition({0, 0, 2});
         },
         {2, 50, 0}},
    };
    for (const Case& c : cases) {
        (void)leaf->transform()->localToWorldMatrix();  // fills the caches
        c.apply();
        ExpectVecNear(leaf->transform()->position(), c.leafWorld);
        // Mapping the local origin must agree with position(), whichever cached value each of them
        // reads.
        ExpectVecNear(leaf->transform()->TransformPoint({0, 0, 0}), c.leafWorld);
    }
}

TEST_F(TransformTest, CachedWorldRotationsFollowARootTurnedTwiceWithOnlyRotationsRead) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    // No matrix is read between the turns. If reading a rotation did not re-arm the change
    // tracking, the first yaw would reach the child but 60 and 90 would not.
    for (float yaw : {30.0f, 60.0f, 90.0f}) {
        root->transform()->SetLocalEulerAngles({0, yaw, 0});
        ExpectVecNear(child->transform()->rotation() * glm::vec3(0, 0, 1),
                      QuatFromEuler({0, yaw, 0}) * glm::vec3(0, 0, 1));
    }
}

TEST_F(TransformTest, SiblingIndexAndFind) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    GameObject* b = Make("b", root);
    GameObject* c = Make("c", b);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    // Moving b to the front shifts a from index 0 to 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // A path given to a transform starts below it, while GameObject::Find starts with the name of
    // the root itself.
    EXPECT_EQ(root->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(GameObject::Find("root/b/c"), c);
    EXPECT_EQ(root->transform()->Find("b/x"), nullptr);
    // A transform cannot become its own descendant.
    root->transform()->SetParent(c->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    GameObject* go = Make("go");
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    // The object's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(go->activeSelf());
}

// A removal takes effect within the running raise, so "second" is skipped although it was
// subscribed when the raise began. An addition waits for the next raise: "late" is missing from
// the first list and appears in the second. The second raise adds another "late", which is not
// called either.
TEST(EventTest, SubscribersMayRemoveThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference and read them only when
    // raised, after both ids are assigned.
    SubscriptionId second = 0, first = 0;
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(first);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.Subscribe([&](int) { calls.push_back("late"); });
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "late"}));
}

// A handler that raises the event again, or clears it and then still uses what it captured (it
// runs on after its entry is gone), leaves the outer raise to go on with the entries still there.
TEST(EventTest, RaisingAgainOrClearingFromAHandlerIsSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    const std::string name = "clearer";
    event.Subscribe([&](int v) {
        calls.push_back("outer " + std::to_string(v));
        // The guard keeps the nested raise from raising again without end.
        if (v == 1)
            event.Invoke(2);
    });
    // The name is captured by value and so lives inside the handler; using it after Clear shows
    // that the running handler is kept alive.
    event.Subscribe([&, name](int v) {
        if (v == 1) {
            event.Clear();
            calls.push_back(name + " " + std::to_string(v));
        }
    });
    event.Subscribe([&](int v) { calls.push_back("last " + std::to_string(v)); });
    event.Invoke(1);
    // The nested raise finishes first, giving "outer 2" and "last 2", while the clearer ignores 2.
    // Back in the outer raise the clearer empties the event, so "last 1" never comes.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "outer 2", "last 2", "clearer 1"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(AnimationCurveTest, EvaluatesKeysTangentsAndWrapModes) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.postWrapMode = WrapMode::Loop;
    AnimationCurve ping = AnimationCurve::Linear(0, 0, 1, 1);
    ping.postWrapMode = WrapMode::PingPong;
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    // Times outside the keys hold the end values unless a wrap mode is set. Easing follows 3t² -
    // 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Looping takes 1.25 to 0.25; ping-pong runs
    // back from the end, 2 - 1.25 = 0.75, and at 2.5 is half-way up again.
    const Case cases[] = {
        {&line, 1, 2},
        {&line, -1, 0},
        {&line, 3, 4},
        {&eased, 0.5f, 0.5f},
        {&eased, 0.25f, 0.15625f},
        {&loop, 1.25f, 0.25f},
        {&ping, 1.25f, 0.75f},
        {&ping, 2.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
    // A curve without keys evaluates to zero.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

}  // namespace
}  // namespace dw::test
