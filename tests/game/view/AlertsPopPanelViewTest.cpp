/*
 * Plays the alert popup frame by frame and samples its scale, dimming and height against the time
 * since the alert. An alert grows for 0.5 s, flies up for 0.75 s, then hides and resets itself.
 * The further tests interrupt that sequence, once with a second alert and once by hiding the
 * popup, and check what carries over. They share a clock that has to be set back to zero whenever
 * a new sequence starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/view/AlertsPopPanelView.h"
#include "tests/game/view/MenuViewsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

// Looks up the popup's objects once and reads their live state through small helpers, so a test
// can sample any moment without keeping copies.
class AlertsPopPanelViewTest : public test::MenuViewsFixture {
protected:
    void SetUp() override {
        MenuViewsFixture::SetUp();
        OpenMenus();
        RunFrames(1);
        alert = Views()->alertsPopPanelView();
        ASSERT_NE(alert, nullptr);
        root = dw::GameObject::Find("Canvas/AlertsPopPanelView");
        ASSERT_NE(root, nullptr);
        message = dw::GameObject::Find("Canvas/AlertsPopPanelView/AlertText");
        background =
            dw::GameObject::Find("Canvas/AlertsPopPanelView/AlertPanelBg")->GetComponent<dw::UiImage>();
        ASSERT_NE(message, nullptr);
        ASSERT_NE(background, nullptr);
    }

    // Runs frames until `seconds` have passed since the test's first alert.
    void RunTo(double seconds) {
        // Runs just the time still missing, so the moments given must rise. After RunTo(0.25),
        // RunTo(0.5) runs another 0.25 s.
        RunSeconds(seconds - clock);
        clock = seconds;
    }
    bool Shown() const { return root->activeInHierarchy(); }
    float Alpha() const { return background->color().a; }
    float Scale() const { return message->transform()->localScale().x; }
    glm::vec3 Position() const { return Rect()->anchoredPosition3D(); }
    std::string Text() const { return message->GetComponent<dw::Text>()->text(); }
    // The cast gives null for an object without a rect transform, and Position() would then fail
    // on it.
    dw::RectTransform* Rect() const { return dynamic_cast<dw::RectTransform*>(message->transform()); }

    AlertsPopPanelView* alert = nullptr;
    dw::GameObject* root = nullptr;
    dw::GameObject* message = nullptr;
    dw::UiImage* background = nullptr;
    double clock = 0;
};

TEST_F(AlertsPopPanelViewTest, OneAlertGrowsFliesUpAndHidesAfterOnePointTwoFiveSeconds) {
    EXPECT_FALSE(Shown()) << "the popup starts hidden";
    alert->SetViewActive("Coming Soon!!");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Coming Soon!!");
    // The starting values are in place as soon as the call returns, before a frame has run.
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    struct Checkpoint {
        double at;  // seconds after the alert
        bool shown;
        float alpha, scale, y;  // y: the message's anchored height
    };
    // Growth runs from 0.2 to 1.3 in 0.5 s, so it stands at 0.75 after 0.25 s. The flight covers
    // 1000 units in 0.75 s: at 1.2 s it has run 0.7 s, and 0.7 / 0.75 * 1000 is 933.3. The last
    // row allows one frame past the end.
    const std::vector<Checkpoint> checkpoints = {
        {0.25, true, 0.25f, 0.75f, 0.0f},   // halfway through the growth and the dimming
        {0.5, true, 0.5f, 1.3f, 0.0f},      // grown, fully dimmed, not yet moving
        {0.875, true, 0.5f, 1.3f, 500.0f},  // halfway up
        {1.2, true, 0.5f, 1.3f, 933.3f},
        {1.25 + 1.0 / 60, false, 0.0f, 0.2f, 0.0f},  // hidden and reset for the next alert
    };
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        RunTo(c.at);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_NEAR(Alpha(), c.alpha, 0.02f);
        EXPECT_NEAR(Scale(), c.scale, 0.03f);
        EXPECT_NEAR(Position().y, c.y, 25.0f);  // one frame of the flight is 22 units
        EXPECT_FLOAT_EQ(Position().x, 0.0f);
        EXPECT_FLOAT_EQ(Position().z, 0.0f);
    }
    EXPECT_EQ(Text(), "") << "hiding clears the message";
}

TEST_F(AlertsPopPanelViewTest, ASecondAlertWhileOneShowsOnlyChangesTheText) {
    alert->SetViewActive("Coming Soon!!");
    RunTo(0.3);
    alert->SetViewActive("LOCKED!!");
    EXPECT_EQ(Text(), "LOCKED!!");
    EXPECT_FLOAT_EQ(Scale(), 0.2f) << "the message shrinks until the running growth's next step";
    RunTo(0.3 + 1.0 / 60);
    // At 0.3 s the growth had reached about 0.86. Begun afresh, it would be near 0.24 after this
    // one frame.
    EXPECT_GT(Scale(), 0.8f) << "the running growth goes on where it was, not from the start";
    RunTo(1.2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "LOCKED!!");
    // Had the second alert restarted the timing at 0.3 s, the popup would still be up until 1.55
    // s.
    RunTo(1.25 + 1.0 / 60);
    EXPECT_FALSE(Shown()) << "still hidden 1.25 s after the first alert";

    // The next alert after that plays in full again.
    alert->SetViewActive("Level is Locked!");
    // Later times count from the alert just raised; without the reset RunTo(0.5) would ask for
    // negative time.
    clock = 0;
    RunTo(0.5);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(Scale(), 1.3f, 0.03f);
    RunTo(1.25 + 1.0 / 60);
    EXPECT_FALSE(Shown());
}

TEST_F(AlertsPopPanelViewTest, HidingAnAlertMidFlightLetsTheNextOnePlayInFull) {
    alert->SetViewActive("Coming Soon!!");
    // The message is 0.2 s into its flight here, about 267 units up, so the zero position checked
    // below shows that hiding moved it back.
    RunTo(0.7);
    alert->SetViewActive(false);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Position(), glm::vec3(0.0f));

    alert->SetViewActive("LOCKED!!");
    clock = 0;
    RunTo(0.5);
    EXPECT_TRUE(Shown()) << "the old flight no longer hides the popup";
    EXPECT_NEAR(Scale(), 1.3f, 0.03f) << "the new alert grows rather than counting as one already showing";
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // Timed from the second alert, so it gets its full 1.25 s whatever was left of the first.
    RunTo(1.25 + 1.0 / 60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Velmora::Dentwork::View
