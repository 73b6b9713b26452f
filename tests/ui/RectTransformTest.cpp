/*
 * Checks where a RectTransform ends up for given anchors, pivot, offsets, size and canvas scale.
 * The tests build rectangles under the fixture's canvas or under canvases of their own, then read
 * back rect() and GetWorldCorners(), whose corner 0 is the lower-left and corner 2 the
 * upper-right. At 1920×1080 the canvas scale is 1, so canvas units and world positions have the
 * same numbers; the scaler test is the one that changes the resolution.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Instantiate.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

class RectTransformTest : public UiFixture {};

struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 size, worldLowerLeft;
};

// Size is the anchor span times the parent's size plus sizeDelta; the pivot then lands at the
// anchor reference point plus anchoredPosition. For "stretched along the bottom" the width is 400
// - 100 = 300, the pivot sits at (300 + 10, 50 + 5) = (310, 55), and half the width to the left
// gives the lower-left corner (160, 55).
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    // Parent: 400×200 with its lower-left corner at (100, 50) of the canvas.
    RectTransform* parent = MakeRect("Parent", {100, 50}, {400, 200});
    const AnchorCase cases[] = {
        {"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {250, 125}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {110, 180}},
        {"stretched over all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {400, 200}, {100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {380, 160}, {110, 70}},
        {"stretched along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {10, 5}, {-100, 30}, {300, 30}, {160, 55}},
        {"upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {50, 50}, {445, 195}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = RectTransform::CreateUiObject(c.name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_NEAR(rt->rect().size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(rt->rect().size.y, c.size.y, 1e-3f);
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldLowerLeft.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.worldLowerLeft.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.worldLowerLeft.x + c.size.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.worldLowerLeft.y + c.size.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndParentResizeFollowTheAnchors) {
    RectTransform* parent = MakeRect("Parent", {0, 0}, {400, 200});
    GameObject* go = RectTransform::CreateUiObject("Child", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // The offsets move the lower-left and upper-right corners away from their own anchors, so the
    // size is 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140 and the top edge is at 200 - 40 = 160.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect().size, glm::vec2(360, 140));
    EXPECT_NEAR(rt->GetWorldCorners()[0].x, 10, 1e-3f);
    EXPECT_NEAR(rt->GetWorldCorners()[2].y, 160, 1e-3f);
    // The parent grows: the stretched child keeps its insets.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(rt->rect().size, glm::vec2(560, 240));
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 570, 1e-3f);
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
    RectTransform* parent = MakeRect("Parent", {100, 100}, {400, 200});
    GameObject* go = RectTransform::CreateUiObject("Child", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Anchors and pivot stay as CreateUiObject leaves them, and the expected offset is measured
    // from the parent's centre: (350, 250) - (300, 200) = (50, 50). The position is read again
    // after the frame, so layout must not push the object back.
    rt->SetPosition({350, 250, 0});  // parent centre is (300, 200)
    RunFrames(1);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 50, 1e-3f);
    EXPECT_NEAR(rt->position().x, 350, 1e-3f);
}

TEST_F(RectTransformTest, CanvasFillsTheScreenScaledByTheScaler) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},   {{960, 540}, 0.5f, 0.5f},     {{3840, 2160}, 0.5f, 2.0f},
        {{2340, 1080}, 0.5f, 1.104f}, {{2340, 1080}, 0.0f, 1.219f}, {{2340, 1080}, 1.0f, 1.0f},
        {{1080, 1920}, 0.5f, 1.0f},
    };
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    auto* rt = canvas->rectTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        scaler->SetMatchWidthOrHeight(c.match);
        Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        ui->RefreshLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
        EXPECT_NEAR(rt->rect().size.x * canvas->scaleFactor(), c.screen.x, 0.01f);
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.01f);
    }
}

// Canvases that appear (made, copied, shown again, taken out of another canvas) are placed whole
// in their first frame; what moved while they were away is where it belongs.
TEST_F(RectTransformTest, ACanvasThatAppearsIsPlacedWhole) {
    auto makeCanvas = [this](const std::string& name) {
        GameObject* go = RectTransform::CreateUiObject(name);
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        MakeRect(name + "Child", {100, 50}, {40, 20}, go);
        return go;
    };
    // Relies on makeCanvas giving each canvas a single child at (100, 50) with size 40×20; hence
    // the corners (100, 50) and (140, 70) expected of every case.
    auto childOf = [](GameObject* go) { return static_cast<RectTransform*>(go->transform()->GetChild(0)); };
    struct Case {
        const char* name;
        std::function<GameObject*()> appear;
    };
    const Case cases[] = {
        {"made", [&] { return makeCanvas("Made"); }},
        {"copied",
         [&] {
             GameObject* original = makeCanvas("Original");
             RunFrames(1);
             return Instantiate(original);
         }},
        {"shown again after its child moved",
         [&] {
             GameObject* go = makeCanvas("Shown");
             RunFrames(1);
             go->SetActive(false);
             RunFrames(1);
             // Moved and moved back while hidden, with a frame in between: the final value equals
             // the one last shown, yet the corners must still come out right.
             childOf(go)->SetAnchoredPosition({300, 200});
             RunFrames(1);
             childOf(go)->SetAnchoredPosition({100, 50});
             go->SetActive(true);
             return go;
         }},
        {"taken out of another canvas",
         [&] {
             GameObject* go = makeCanvas("Nested");
             go->transform()->SetParent(MakeRect("Holder", {500, 500}, {10, 10})->transform(), false);
             RunFrames(1);
             go->transform()->SetParent(nullptr, false);
             return go;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = c.appear();
        RunFrames(1);
        auto corners = childOf(go)->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 100, 1e-3f);
        EXPECT_NEAR(corners[0].y, 50, 1e-3f);
        EXPECT_NEAR(corners[2].x, 140, 1e-3f);
        EXPECT_NEAR(corners[2].y, 70, 1e-3f);
        Object::Destroy(go);
        // Destroy takes effect at the end of a frame, so one is run before the next case makes its
        // canvas.
        RunFrames(1);
    }
}

}  // namespace
}  // namespace dw::test
