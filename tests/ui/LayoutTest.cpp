/*
 * Layout groups and a size fitter arrange small sets of rects, and the tests compare the results
 * with positions and sizes worked out by hand. Children are added under a group, its settings are
 * changed, and RefreshLayout applies them without running a frame. Positions are read as world
 * corners with y pointing up, so stacking from the top means falling y values. The last test runs
 * real frames instead, because it counts how often a faulty setting is reported.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

class LayoutTest : public UiFixture {
protected:
    /// Lower-left corner of a child in canvas units.
    static glm::vec2 LowerLeft(RectTransform* rt) { return glm::vec2(rt->GetWorldCorners()[0]); }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    // A 300×500 group at (100, 100); children 100×50 and 200×80.
    RectTransform* group = MakeRect("Group", {100, 100}, {300, 500});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 10 and 20 leave 270 of the width, 30 and 40 leave 430
    // of the height.
    layout->SetPadding({10, 20, 30, 40});
    layout->SetSpacing(5);
    // Without this the group would share out its free height among the children, and the alignment
    // would have nothing left to place.
    layout->SetChildForceExpand(false, false);
    RectTransform* a = MakeRect("A", {0, 0}, {100, 50}, group->gameObject());
    RectTransform* b = MakeRect("B", {0, 0}, {200, 80}, group->gameObject());
    RectTransform* hidden = MakeRect("Hidden", {0, 0}, {100, 100}, group->gameObject());
    // An inactive child takes neither room nor spacing; counted, it would add 105 to the height
    // and shift the others.
    hidden->gameObject()->SetActive(false);

    struct Case {
        TextAnchor alignment;
        glm::vec2 a, b;  // lower-left corners
    } cases[] = {
        // Top at 600 − 30 = 570: A spans 520..570, B 435..515.
        {TextAnchor::UpperLeft, {110, 520}, {110, 435}},
        // Width inside the padding is 270: centred, A at 110 + 85, B at 110 + 35.
        {TextAnchor::UpperCenter, {195, 520}, {145, 435}},
        // Free height 430 − 135 = 295, all of it above at the bottom alignment.
        {TextAnchor::LowerRight, {280, 225}, {180, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        layout->SetChildAlignment(c.alignment);
        // The same group is laid out again for each alignment, so every pass must also replace the
        // positions of the one before.
        ui->RefreshLayout();
        EXPECT_NEAR(LowerLeft(a).x, c.a.x, 1e-3f);
        EXPECT_NEAR(LowerLeft(a).y, c.a.y, 1e-3f);
        EXPECT_NEAR(LowerLeft(b).x, c.b.x, 1e-3f);
        EXPECT_NEAR(LowerLeft(b).y, c.b.y, 1e-3f);
    }
    // The width is the widest child plus padding, 10 + 200 + 20; the height is 30 + 50 + 5 + 80 +
    // 40. Neither depends on the alignment set last.
    EXPECT_EQ(layout->PreferredSize(), glm::vec2(230, 205));
}

TEST_F(LayoutTest, HorizontalGroupSizesAndExpandsControlledChildren) {
    RectTransform* group = MakeRect("Row", {0, 0}, {700, 100});
    auto* layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    // The group now sets the children's sizes, so the 10 by 10 given to them below has no effect
    // on the result.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, true);
    RectTransform* fixed = MakeRect("Fixed", {0, 0}, {10, 10}, group->gameObject());
    // The -1 leaves the height unset, and the group stretches the child to its own 100.
    fixed->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({200, -1});
    RectTransform* grow = MakeRect("Grow", {0, 0}, {10, 10}, group->gameObject());
    auto* element = grow->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredSize({100, -1});
    // Being the only child with a flexible width, it gets all that is left: 700 - 200 - 100 - 10 =
    // 390, on top of its preferred 100.
    element->SetFlexibleSize({1, -1});
    ui->RefreshLayout();
    EXPECT_EQ(fixed->rect().size, glm::vec2(200, 100));
    EXPECT_EQ(grow->rect().size, glm::vec2(490, 100)) << "the flexible child takes the free 390";
    EXPECT_NEAR(LowerLeft(grow).x, 210, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterWrapsTheGroup) {
    RectTransform* group = MakeRect("List", {0, 0}, {50, 50});
    group->SetPivot({0, 1});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({5, 5, 5, 5});
    auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height follows the content, so the width of 50 stays as it was made.
    fitter->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        MakeRect("Row" + std::to_string(i), {0, 0}, {40, 100}, group->gameObject());
    ui->RefreshLayout();
    // Three rows of 100, two gaps of 10 and 5 of padding at both ends make 330.
    EXPECT_EQ(group->rect().size, glm::vec2(50, 330));
}

TEST_F(LayoutTest, NegativeSizesAreReportedOnceWithTheObject) {
    RectTransform* group = MakeRect("Broken", {0, 0}, {100, 100});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // One negative side is enough to trigger the report.
    layout->SetPadding({-5, 0, 0, 0});
    MakeRect("Row", {0, 0}, {40, 40}, group->gameObject());
    ExpectError("Layout group on Canvas/Broken: negative padding");
    // The fault is present in all three frames, yet the log may hold a single entry for it;
    // reporting on each layout pass would flood the log.
    RunFrames(3);
    EXPECT_EQ(ErrorCount("Canvas/Broken"), 1);
}

}  // namespace
}  // namespace dw::test
