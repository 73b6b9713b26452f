#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

using UiTweensTest = UiFixture;

// The three UI tweens reach their ends in their duration and stop when their target goes.
TEST_F(UiTweensTest, AnchorAlphaAndFillReachTheirEndsAndStopWithTheirTarget) {
    RectTransform* rect = MakeRect("Panel", {0, 0}, {100, 100});
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetFillAmount(0.0f);
    UiTweens::AnchorPos(*rect, {300, -50}, 0.5f);
    UiTweens::Alpha(*image, 0.25f, 0.5f);
    UiTweens::Fill(*image, 0.75f, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(*rect));
    RunSeconds(0.25);
    EXPECT_GT(rect->anchoredPosition().x, 0.0f);
    EXPECT_LT(rect->anchoredPosition().x, 300.0f);
    RunSeconds(0.3);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(300, -50));
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);

    TweenHandle fill = UiTweens::Fill(*image, 0.0f, 1.0f);
    Object::Destroy(rect->gameObject());
    RunSeconds(0.2);  // the tween of a destroyed image ends without touching it
    EXPECT_FALSE(fill.IsActive());
}

}  // namespace
}  // namespace dw::test
