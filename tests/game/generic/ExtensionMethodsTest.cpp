/*
 * Checks the ExtensionMethods helpers on live engine objects: anchor and pivot presets, safe-area
 * anchoring, a search by name through a hierarchy and the length of an agent's path. The rectangle
 * tests start from MakeRect, whose unusual values reveal both what a helper changed and what it
 * left alone. Screen size and insets are shared engine state, so a test sets what it needs before
 * the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/NavMeshAgent.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/generic/ExtensionMethods.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Generic {
namespace {

using dw::GameObject;
using dw::RectTransform;

class ExtensionMethodsTest : public dw::test::EngineFixture {
protected:
    // A rectangle with anchors, pivot and position none of the presets give.
    RectTransform* MakeRect() {
        GameObject* parent = RectTransform::CreateUiObject("Parent");
        // The cast is unchecked and relies on CreateUiObject giving the object a RectTransform as
        // its transform.
        auto* rect = static_cast<RectTransform*>(
            RectTransform::CreateUiObject("Rect", parent->transform())->transform());
        rect->SetAnchorMin({0.2f, 0.3f});
        rect->SetAnchorMax({0.7f, 0.8f});
        rect->SetPivot({0.25f, 0.75f});
        rect->SetAnchoredPosition({11.0f, 13.0f});
        rect->SetSizeDelta({40.0f, 20.0f});
        return rect;
    }
};

TEST_F(ExtensionMethodsTest, SetAnchorPlacesByPresetAndOffset) {
    struct Case {
        // A plain int, so that values matching no preset, such as 17 and -1, can go through the
        // same cast.
        int preset;
        glm::vec2 min, max;
    };
    // Must equal the anchors set in MakeRect; rows using them expect the anchors to stay
    // untouched.
    const glm::vec2 keptMin{0.2f, 0.3f}, keptMax{0.7f, 0.8f};
    const Case cases[] = {
        {0, {0, 1}, {0, 1}},
        {1, {0.5f, 1}, {0.5f, 1}},
        {2, {1, 1}, {1, 1}},
        {3, {0, 0.5f}, {0, 0.5f}},
        {4, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {5, {1, 0.5f}, {1, 0.5f}},
        {6, {0, 0}, {0, 0}},
        {7, {0.5f, 0}, {0.5f, 0}},
        {8, {1, 0}, {1, 0}},
        {9, keptMin, keptMax},  // BottomStretch has no anchors of its own
        {10, {0, 0}, {0, 1}},
        {11, {1, 0}, {1, 1}},
        {12, {0.5f, 0}, {0.5f, 1}},
        {13, {0, 1}, {1, 1}},
        {14, {0, 0.5f}, {1, 0.5f}},
        {15, {0, 0}, {1, 0}},
        {16, {0, 0}, {1, 1}},
        {17, keptMin, keptMax},
        {-1, keptMin, keptMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        RectTransform* rect = MakeRect();
        ExtensionMethods::SetAnchor(*rect, static_cast<AnchorPresets>(c.preset), -30, 7);
        // The offset is applied even when the preset leaves the anchors alone, as in rows 9, 17
        // and -1.
        EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-30.0f, 7.0f));
        EXPECT_EQ(rect->anchorMin(), c.min);
        EXPECT_EQ(rect->anchorMax(), c.max);
        EXPECT_EQ(rect->pivot(), glm::vec2(0.25f, 0.75f));
        EXPECT_EQ(rect->sizeDelta(), glm::vec2(40.0f, 20.0f));
    }
    // Stretched over the whole parent with no offset, the rectangle sits exactly on it.
    RectTransform* rect = MakeRect();
    // The 40 by 20 from MakeRect has to be cleared, or the size would not match the parent's.
    rect->SetSizeDelta({0.0f, 0.0f});
    ExtensionMethods::SetAnchor(*rect, AnchorPresets::StretchAll, 0, 0);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rect->rect().size, rect->ParentRect().size);
}

TEST_F(ExtensionMethodsTest, SetPivotByPreset) {
    struct Case {
        int preset;
        glm::vec2 pivot;
    };
    const glm::vec2 kept{0.25f, 0.75f};
    // 9 and -3 match no pivot preset and leave MakeRect's pivot in place.
    const Case cases[] = {{0, {0, 1}},       {1, {0.5f, 1}}, {2, {1, 1}}, {3, {0, 0.5f}},
                          {4, {0.5f, 0.5f}}, {5, {1, 0.5f}}, {6, {0, 0}}, {7, {0.5f, 0}},
                          {8, {1, 0}},       {9, kept},      {-3, kept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        RectTransform* rect = MakeRect();
        ExtensionMethods::SetPivot(*rect, static_cast<PivotPresets>(c.preset));
        EXPECT_EQ(rect->pivot(), c.pivot);
        EXPECT_EQ(rect->anchorMin(), glm::vec2(0.2f, 0.3f));
        // The anchored position keeps its numbers; the helper does not adjust it for the new
        // pivot.
        EXPECT_EQ(rect->anchoredPosition(), glm::vec2(11.0f, 13.0f));
    }
}

TEST_F(ExtensionMethodsTest, SafeAreaOfAWholeScreenStretchesTheAnchorsAndKeepsTheOffsets) {
    dw::Screen::SetResolution(1920, 1080);
    RectTransform* rect = MakeRect();
    // Read before the call, because the anchors are about to move and the offsets must come
    // through unchanged.
    glm::vec2 offsetMin = rect->offsetMin(), offsetMax = rect->offsetMax();
    ExtensionMethods::ApplySafeAreaScreenBounds(*rect);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMin(), offsetMin);
    EXPECT_EQ(rect->offsetMax(), offsetMax);
    EXPECT_EQ(
        log->Count(dw::LogLevel::Info,
                   "#Tegrin Extension Safe Area Rect .... (x:0.00, y:0.00, width:1920.00, height:1080.00)"),
        1);
}

TEST_F(ExtensionMethodsTest, SafeAreaLeavesOutTheReportedInsets) {
    // A phone in landscape: a notch on the left, the home bar at the bottom (y up).
    dw::Screen::SetResolution(2000, 1000);
    // The order is left, right, top, bottom: the safe width is 2000 - 100 - 50 = 1850 and the
    // height 1000 - 40 = 960, starting at (100, 40).
    dw::Screen::SetSafeInsetsInternal(100, 50, 0, 40);
    RectTransform* rect = MakeRect();
    ExtensionMethods::ApplySafeAreaScreenBounds(*rect);
    // The insets belong to Screen, not to the rectangle, so they are cleared before the checks to
    // keep them out of other tests.
    dw::Screen::SetSafeInsetsInternal(0, 0, 0, 0);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.05f, 0.04f));
    // The safe area's far corner as a fraction of the screen: (100 + 1850) / 2000 = 0.975 and (40
    // + 960) / 1000 = 1. The near corner is 100 / 2000 = 0.05 and 40 / 1000 = 0.04.
    EXPECT_EQ(rect->anchorMax(), glm::vec2(0.975f, 1.0f));
    EXPECT_EQ(
        log->Count(dw::LogLevel::Info,
                   "#Tegrin Extension Safe Area Rect .... (x:100.00, y:40.00, width:1850.00, height:960.00)"),
        1);
}

TEST_F(ExtensionMethodsTest, FindInChildrenSearchesDepthFirstFromItself) {
    // Root ─┬─ A ── Deep ── Target      (the first match in depth-first order)
    //       ├─ Target                   (a direct child, but second)
    //       └─ B
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* deep = Make("Deep", a);
    GameObject* deepTarget = Make("Target", deep);
    // Created after A, so it is the later sibling; a breadth-first search would return this one
    // instead of deepTarget.
    Make("Target", root);
    Make("B", root);
    // The starting transform is itself a candidate, not just its descendants.
    EXPECT_EQ(ExtensionMethods::FindInChildren(*root->transform(), "Root"), root->transform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(*root->transform(), "Target"), deepTarget->transform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(*a->transform(), "Deep"), deep->transform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(*root->transform(), "target"),
              nullptr);                                                             // names match exactly
    EXPECT_EQ(ExtensionMethods::FindInChildren(*deep->transform(), "B"), nullptr);  // only below itself
}

TEST_F(ExtensionMethodsTest, PathRemainingDistanceSumsTheCornerLegs) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> corners;
        bool pending;
        float distance;
    };
    // Legs are added up along the path: 3 + 4 = 7 for three corners, not the straight 5, and 2 + 2
    // = 4 for a path that ends where it began. A single corner has no legs and gives 0, while -1
    // stands for no usable path.
    const Case cases[] = {
        {"three corners", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, false, 7.0f},
        {"one corner", {{5, 5, 5}}, false, 0.0f},
        {"back and forth", {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}}, false, 4.0f},
        {"no path", {}, false, -1.0f},
        {"still being computed", {{0, 0, 0}, {3, 0, 0}}, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* agent = Make("Agent")->AddComponent<dw::NavMeshAgent>();
        agent->SetPath(c.corners);
        // Set after the corners, so the last case has a path 3 long and still gives -1: pending
        // outweighs the corners.
        agent->SetPathPending(c.pending);
        EXPECT_FLOAT_EQ(ExtensionMethods::GetPathRemainingDistance(*agent), c.distance);
    }
    auto* agent = Make("Agent")->AddComponent<dw::NavMeshAgent>();
    agent->SetPath({{0, 0, 0}, {3, 0, 0}});
    // Resetting drops the path, so the result is -1 again instead of the 3 it would have been.
    agent->ResetPath();
    EXPECT_FLOAT_EQ(ExtensionMethods::GetPathRemainingDistance(*agent), -1.0f);
}

}  // namespace
}  // namespace Velmora::Dentwork::Generic
