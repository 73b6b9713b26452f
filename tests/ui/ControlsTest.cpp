/*
 * Simulated drags and taps move sliders, toggles and scroll views, and the tests compare the
 * resulting values, geometry and change notifications. Each test builds its control on the
 * fixture's canvas from rects and graphics, then plays pointer input over a number of frames.
 * Listeners record the reported values in vectors, so the tests can check how often and with what
 * a control notifies. The scroll tests also let time pass after the release, because inertia and
 * the elastic return happen in later frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, SliderFollowsTheDragAlongItsArea) {
    // A 1000-wide slider at x 100; its fill area and handle area stretch over it.
    RectTransform* rt = MakeRect("Slider", {100, 100}, {1000, 40});
    rt->gameObject()->AddComponent<Graphic>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    // A width of 0 leaves the fill's horizontal size to its anchors, so at 0.6 of the 1000 units
    // it measures 600.
    RectTransform* fill = MakeRect("Fill", {0, 0}, {0, 40}, rt->gameObject());
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // Values are rounded after the pointer is mapped to the range: x 710 lies 610 / 1000 along the
    // slider, which is 6.1 of 10 and becomes 6.
    slider->SetWholeNumbers(true);
    std::vector<float> changes;
    slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });

    Drag({150, 120}, {560, 0}, 8, 0, false);  // ends at x 710: 61 % of the way
    EXPECT_EQ(slider->value(), 6.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.6f);
    EXPECT_NEAR(fill->rect().size.x, 600.0f, 1e-3f);
    // The pointer ends at x 1610, well past the right edge at 1100, and the value stops at the
    // maximum.
    Drag({710, 120}, {900, 0}, 3);  // past the end: clamped
    EXPECT_EQ(slider->value(), 10.0f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 10.0f);
    // The intermediate notifications count too: rounding only the final value would let fractions
    // through while the drag is under way.
    for (float v : changes)
        EXPECT_EQ(v, std::round(v)) << "whole numbers only";

    // The start point corresponds to a low value, so any reaction to this drag would pull the
    // slider away from 10.
    slider->SetInteractable(false);
    Drag({150, 120}, {100, 0}, 3);
    EXPECT_EQ(slider->value(), 10.0f) << "a non-interactable slider ignores drags";
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheck) {
    RectTransform* rt = MakeRect("Toggle", {100, 100}, {100, 100});
    rt->gameObject()->AddComponent<Graphic>();
    RectTransform* check = MakeRect("Check", {0, 0}, {100, 100}, rt->gameObject());
    auto* checkGraphic = check->gameObject()->AddComponent<Graphic>();
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged().AddListener([&](bool on) { values.push_back(on); });
    toggle->SetGraphic(checkGraphic);
    // The toggle starts switched on, so the first tap turns it off and hides the check, and the
    // second brings both back.
    Tap({150, 150});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkGraphic->enabled());
    Tap({150, 150});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(checkGraphic->enabled());
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    // Setting the state this way bypasses the listener, so the record stays at the two taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(values.size(), 2u);
}

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 400×400 viewport with 1600×400 content, scrolling horizontally.
        RectTransform* view = MakeRect("Scroll", {100, 100}, {400, 400});
        view->gameObject()->AddComponent<Graphic>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // The content is 1200 wider than the viewport, and that difference is the whole scroll
        // range: position 0 shows the left end, -1200 the right end.
        content = MakeRect("Content", {0, 0}, {1600, 400}, view->gameObject());
        // With the pivot in the lower-left corner, the anchored x is the offset of the content's
        // left edge, which lets the tests read the scroll distance straight from it.
        content->SetPivot({0, 0});
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->onValueChanged().AddListener([this](glm::vec2 v) { values.push_back(v); });
        RunFrames(1);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> values;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaCarriesItOn) {
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    Drag({450, 300}, {-300, 0}, 10);  // 30 px a frame to the left
    float afterRelease = content->anchoredPosition().x;
    // The limit is looser than the 300 of the drag, leaving room for the content to trail the
    // pointer a little.
    EXPECT_LT(afterRelease, -250.0f);
    EXPECT_LT(scroll->velocity().x, -100.0f);
    RunSeconds(0.5);
    float coasted = content->anchoredPosition().x;
    EXPECT_LT(coasted, afterRelease - 50.0f) << "inertia keeps the content moving";
    RunSeconds(5);
    // The velocity must reach exactly 0, not just a small number, so the content really comes to
    // rest.
    EXPECT_EQ(scroll->velocity().x, 0.0f) << "and it slows to a stop";
    float n = scroll->horizontalNormalizedPosition();
    // Content moves left as the view scrolls right, hence the minus sign: an x of -600 would be
    // 600 / 1200, or 0.5.
    EXPECT_NEAR(n, -content->anchoredPosition().x / 1200.0f, 1e-3f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().x, n, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticEdgesSpringBackAndClampedOnesStop) {
    Drag({150, 300}, {300, 0}, 5);  // pulls past the left end
    EXPECT_GT(content->anchoredPosition().x, 0.0f);
    // The content follows the pointer only in part beyond its end, so it lies somewhere between 0
    // and the full 300.
    EXPECT_LT(content->anchoredPosition().x, 300.0f) << "the rubber band gives less than the drag";
    RunSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);

    scroll->SetMovementType(ScrollMovementType::Clamped);
    // The same pull as before now has no effect, because clamped movement does not let the content
    // pass its end even during the drag.
    Drag({150, 300}, {300, 0}, 5);
    RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalisedPositionCanBeWritten) {
    scroll->SetHorizontalNormalizedPosition(0.25f);
    // A quarter of the 1200 range is 300, and the content moves there at once, without a frame in
    // between.
    EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 1e-3f);
    // Two writes give two notifications, which also means that building the view and running its
    // first frame sent none.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[1].x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace dw::test
