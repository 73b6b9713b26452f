/*
 * Opens the level-complete panel over a fixed cash balance and follows it from the opening to the
 * payment. Opening fills in the breakdown, grows the title, the grid and the buttons in turn, and
 * counts the total up without paying. A press on Next, or a rewarded advertisement watched to its
 * end, then sends the cash images home, pays, and leaves for the level map. The tests step time
 * between checks, and the balance in memory and the stored one are compared separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/view/CompletePanelView.h"
#include "tests/game/view/PanelsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

const std::string kCompletePanel = "Canvas/CompletePanelView/Panel/";
// Built from the string above, so the declarations must keep this order.
const std::string kCompleteGrid = kCompletePanel + "LevelPanelGrid/";
const std::string kTotal = kCompleteGrid + "TotalCashRow/Total";

class CompletePanelViewTest : public test::PanelsFixture {
protected:
    // The argument is JSON that overrides fields of the panel, such as an empty image list; the
    // default changes nothing.
    void Open(const std::string& completeFields = "{}") {
        OpenPanels(completeFields);
        panel = Views()->completePanelView();
        ASSERT_NE(panel, nullptr);
        // A known balance before each run: later checks look for 1000 when unpaid and for 1000
        // plus the reward when paid.
        Game()->SetPlayerCash(1000);
    }
    static bool Interactable(const std::string& button) {
        return ButtonAt(kCompletePanel + button)->interactable();
    }
    static int Count(const std::vector<std::string>& events, const std::string& name) {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    CompletePanelView* panel = nullptr;
};

// The total is 50 for each part plus the bonus: 7 parts and 500 give 350 + 500 = 850. The same
// panel is opened and closed for each row, so a count-up left over from one row would show in the
// next.
TEST_F(CompletePanelViewTest, TheBreakdownShowsFiftyPerCrushedPartPlusTheBonusAndCountsTheTotalUp) {
    struct Case {
        int parts, bonus;
        const char *count, *cash, *bonusText, *total;
    };
    const std::vector<Case> cases = {
        {0, 500, "0x50", "0", "500", "500"},
        {7, 500, "7x50", "350", "500", "850"},
        {0, 5, "0x50", "0", "5", "05"},  // a small total still shows two digits
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + std::string(" + ") + c.bonusText);
        panel->SetViewActive(c.parts, c.bonus, true);
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Shown("Views/Hud")) << "the top bar shows over the panel";
        EXPECT_EQ(TextAt(kCompleteGrid + "CrushedPartsRow/Count"), c.count);
        EXPECT_EQ(TextAt(kCompleteGrid + "CrushedPartsRow/Cash"), c.cash);
        EXPECT_EQ(TextAt(kCompleteGrid + "LevelBonusRow/Bonus"), c.bonusText);
        EXPECT_EQ(TextAt(kTotal), "0");
        // The count-up starts 1 s after the opening and ends 0.5 s later.
        RunSeconds(0.98);
        EXPECT_EQ(TextAt(kTotal), "0");
        // Brings the time to 1.25 s, the middle of the count-up, where a total of 850 should stand
        // near 425.
        RunSeconds(0.27);
        // The bounds fit the 850 row alone; the rows without parts would be near 250 and 2 at this
        // moment.
        if (c.parts > 0) {
            const int halfway = std::stoi(TextAt(kTotal));
            EXPECT_GT(halfway, 300);
            EXPECT_LT(halfway, 550);
        }
        // Ends at 1.55 s, just past the end of the count-up at 1.5 s.
        RunSeconds(0.3);
        EXPECT_EQ(TextAt(kTotal), c.total);
        panel->SetViewActive(false);
        EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
        EXPECT_FALSE(Shown("Views/Hud")) << "the top bar leaves with the panel";
    }
    EXPECT_EQ(Game()->PlayerCash(), 1000) << "opening pays nothing";
    EXPECT_NE(StoredCash(), 1850);
    // One event for each opening, so neither the closing nor the count-up may send another.
    EXPECT_EQ(Count(SentEvents(), "Level_Complete_0"), static_cast<int>(cases.size()));
}

TEST_F(CompletePanelViewTest, TheTitleTheBreakdownAndTheButtonsGrowOneAfterAnotherThenTheCashGoesHome) {
    Open();
    // Scatters the images to six different points first, so that finding them all on the icon at
    // the end proves the panel moved them.
    for (int i = 0; i < 6; ++i)
        At(kCompletePanel + "CashPop" + std::to_string(i))
            ->transform()
            ->SetPosition(glm::vec3(5.0f * i, 7.0f, 0.0f));
    panel->SetViewActive(3, 200, true);
    EXPECT_TRUE(Interactable("NextButton"));
    EXPECT_TRUE(Interactable("Watch_Ad_2x_Button")) << "a rewarded advertisement is loaded";
    struct Step {
        double at;  // seconds after opening
        float title, grid, buttons;
    };
    // Each row is a moment at which one group is growing while those before it have finished and
    // those after it are still at zero.
    const std::vector<Step> steps = {{0.0, 0, 0, 0}, {0.45, 1, -1, 0}, {0.75, 1, 1, -1}, {1.0, 1, 1, 1}};
    double now = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        RunSeconds(s.at - now);
        now = s.at;
        // -1: growing, somewhere between nothing and its overshoot.
        auto expect = [](float scale, float want) {
            // A growing scale may pass 1 before it settles, so the check asks for something above
            // zero that is not exactly 1, and sets no upper bound.
            if (want < 0) {
                EXPECT_GT(scale, 0.0f);
                EXPECT_NE(scale, 1.0f);
            } else {
                EXPECT_FLOAT_EQ(scale, want);
            }
        };
        expect(ScaleOf(kCompletePanel + "LevelPanelTittle"), s.title);
        expect(ScaleOf(kCompletePanel + "LevelPanelGrid"), s.grid);
        expect(ScaleOf(kCompletePanel + "NextButton"), s.buttons);
        expect(ScaleOf(kCompletePanel + "Watch_Ad_2x_Button"), s.buttons);
    }
    const glm::vec3 icon = At(kCompleteGrid + "TotalCashRow/TotalCashIcon")->transform()->position();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(At(kCompletePanel + "CashPop" + std::to_string(i))->transform()->position(), icon) << i;
}

struct PayoutCase {
    const char* name;
    const char* fields;  // overrides of the panel
    bool watchAd;
    int paid;         // with 7 parts and a bonus of 500 the total is 850
    double payAfter;  // seconds from the press (or the close) to the payment
};

class CompletePanelPayoutTest : public CompletePanelViewTest,
                                public ::testing::WithParamInterface<PayoutCase> {};

// Follows both ways of paying through one sequence. Next pays the total of 850, and an earned
// advertisement pays twice that, 1700. The payment comes after the cash flight, or at once when
// there are no images to fly.
TEST_P(CompletePanelPayoutTest, PayingFliesTheCashHomeThenAddsItOnceAndOpensTheLevelMap) {
    const PayoutCase& c = GetParam();
    Open(c.fields);
    ShowViews(false, true, false, false);  // in a run
    panel->SetViewActive(7, 500, true);
    // Past the end of the count-up at 1.5 s, so the press meets a finished panel.
    RunSeconds(1.6);
    // Taken before the press, so that clicks from opening the screens do not count.
    const int clicks = Started("Audio/Click");
    if (c.watchAd) {
        ButtonAt(kCompletePanel + "Watch_Ad_2x_Button")->Press();
        // Both buttons are locked by either choice, so a second press cannot start another payment
        // while the first is under way.
        EXPECT_FALSE(Interactable("NextButton"));
        EXPECT_FALSE(Interactable("Watch_Ad_2x_Button"));
        WatchRewarded(3.2);
        EXPECT_EQ(InfoLines("Reward AD Closed and Reward is earned"), 1);
        EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u) << "the handler leaves after the close";
    } else {
        ButtonAt(kCompletePanel + "NextButton")->Press();
        EXPECT_FALSE(Interactable("NextButton"));
        EXPECT_FALSE(Interactable("Watch_Ad_2x_Button"));
    }
    // Paid at once, the run goes on to the Trails mode, whose choice clicks as well.
    EXPECT_EQ(Started("Audio/Click") - clicks, c.payAfter > 0 ? 1 : 2);
    if (c.payAfter > 0) {
        // With six images the payment is due after 6 * 0.3 = 1.8 s. This stops at 1.7 s, where the
        // balance must still be untouched.
        RunSeconds(c.payAfter - 0.1);
        EXPECT_EQ(Game()->PlayerCash(), 1000) << "still flying";
        EXPECT_FALSE(Shown("Views/LevelMap"));
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        // The cash box bounces while the images fly home.
        EXPECT_GT(At("Views/Hud/CashBox")->transform()->localScale().x, 1.0f);
        // Moves on to 2.05 s, which leaves 0.25 s for the six waits to overrun together.
        RunSeconds(0.35);  // each wait ends on a frame
    }
    EXPECT_EQ(Game()->PlayerCash(), 1000 + c.paid);
    EXPECT_EQ(StoredCash(), 1000 + c.paid) << "the top bar's update saves the cash";
    // The run is left for the level map of the Trails mode, under the top bar.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("Views/GamePlay"));
    EXPECT_TRUE(Shown("Views/LevelMap"));
    EXPECT_TRUE(Shown("Views/Hud"));
    // Long enough for a second flight of 1.8 s, so a repeated payment would show in the balance.
    RunSeconds(3.0);
    EXPECT_EQ(Game()->PlayerCash(), 1000 + c.paid) << "paid once";
    EXPECT_EQ(StoredCash(), 1000 + c.paid);
    EXPECT_EQ(At("Views/Hud/CashBox")->transform()->localScale(), glm::vec3(1.0f))
        << "the cash box ends at its own size";
    EXPECT_EQ(Count(SentEvents(), "Rewarded_Click_2x_Cash_0"), c.watchAd ? 1 : 0);
}

// The row without images has a delay of 0, which makes the test skip the waiting part and expect
// the payment right after the press.
INSTANTIATE_TEST_SUITE_P(Payouts, CompletePanelPayoutTest,
                         ::testing::Values(PayoutCase{"NextWithSixCashImages", "{}", false, 850, 6 * 0.3},
                                           PayoutCase{"NextWithoutCashImages", R"({"CashPopImages": []})",
                                                      false, 850, 0},
                                           PayoutCase{"AnEarnedDoubleReward", "{}", true, 1700, 6 * 0.3}),
                         [](const ::testing::TestParamInfo<PayoutCase>& info) { return info.param.name; });

TEST_F(CompletePanelViewTest, ARewardedAdvertisementClosedWithoutTheRewardLeavesTheCashAndThePanelUsable) {
    Open();
    panel->SetViewActive(7, 500, true);
    RunSeconds(1.6);
    ButtonAt(kCompletePanel + "Watch_Ad_2x_Button")->Press();
    // Closing after 1.5 s brings no reward, while the 3.2 s used in the payout test does.
    WatchRewarded(1.5);
    EXPECT_EQ(InfoLines("Reward AD Closed and Reward is NOT earned"), 1);
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u);
    EXPECT_TRUE(Interactable("NextButton"));
    // Compared with the loader's state and not with a fixed value, since the button is usable
    // again just when another advertisement is ready.
    EXPECT_EQ(Interactable("Watch_Ad_2x_Button"), Ads()->IsRewardedAdLoaded());
    // Well beyond the 1.8 s of a cash flight, so a payment started by mistake would have landed by
    // now.
    RunSeconds(4.0);
    EXPECT_EQ(Game()->PlayerCash(), 1000);
    EXPECT_FALSE(Shown("Views/LevelMap"));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // Next still pays the plain total.
    ButtonAt(kCompletePanel + "NextButton")->Press();
    RunSeconds(2.0);
    EXPECT_EQ(Game()->PlayerCash(), 1850);
    EXPECT_EQ(StoredCash(), 1850);
    EXPECT_TRUE(Shown("Views/LevelMap"));
}

// The close event is shared by all screens that show rewarded advertisements. A panel that stayed
// subscribed after hiding would pay 1700 for an advertisement watched elsewhere.
TEST_F(CompletePanelViewTest, AHiddenPanelDoesNotPayForALaterRewardedAdvertisement) {
    Open();
    panel->SetViewActive(7, 500, true);
    RunSeconds(1.6);
    // Turns off the supply before loading, so the request leaves no advertisement ready.
    house->settings.fill = false;
    Ads()->LoadRewardedAd();
    RunSeconds(0.2);
    ASSERT_FALSE(Ads()->IsRewardedAdLoaded());
    panel->OnWatchAdRewardClick();  // nothing is shown, so no close comes
    // The handler is attached even though nothing could be shown, and it waits for a close that
    // does not come. Hiding the panel has to remove it.
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 1u);
    panel->SetViewActive(false);
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u);
    // Another screen's rewarded advertisement, watched to the end, pays nothing here.
    house->settings.fill = true;
    Ads()->LoadRewardedAd();
    RunSeconds(0.2);
    Ads()->ShowRewardedAd();
    WatchRewarded(3.2);
    // Covers a full cash flight after the close, so a late payment cannot slip past the checks
    // below.
    RunSeconds(3.0);
    EXPECT_EQ(Game()->PlayerCash(), 1000);
    EXPECT_FALSE(Shown("Views/LevelMap"));
}

TEST(CompletePanelViewRandom, RandomPointInBoxStaysInsideTheBoxAroundItsCentre) {
    const glm::vec3 center(960.0f, 540.0f, 3.0f);
    const glm::vec3 size(900.0f, 500.0f, 0.0f);
    // The starting values lie far outside the box on the wrong sides, so the first point replaces
    // both.
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = CompletePanelView::RandomPointInBox(center, size);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The box reaches half its size to each side of the centre: 960 - 450 = 510 and 960 + 450 =
    // 1410 across, 540 - 250 = 290 and 540 + 250 = 790 in height. With no depth, z stays exactly
    // 3.
    EXPECT_GE(low.x, 510.0f);
    EXPECT_LE(high.x, 1410.0f);
    EXPECT_GE(low.y, 290.0f);
    EXPECT_LE(high.y, 790.0f);
    EXPECT_EQ(low.z, 3.0f);
    EXPECT_EQ(high.z, 3.0f);
    // The range checks alone would also pass for a point that is always the centre. This asks the
    // 500 points to cover more than 800 of the 900 units of width.
    EXPECT_GT(high.x - low.x, 800.0f) << "spread over the box";
}

}  // namespace
}  // namespace Velmora::Dentwork::View
