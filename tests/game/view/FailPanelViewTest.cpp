/*
 * Drives the level-fail panel inside the shared panels scene and checks what the player would
 * notice: texts, button states, screens, cash, sounds and level locks, plus analytics events and
 * log lines. Every test starts with Open(), shows the panel through SetViewActive and then moves
 * game time forward with RunSeconds, because the entry animation, the ad loading and the ad
 * countdown all need time to pass. Level locks and sent events carry over within a test, so checks
 * compare with a known start or an earlier count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/LevelManager.h"
#include "game/view/FailPanelView.h"
#include "tests/game/view/PanelsFixture.h"

namespace Velmora::Dentwork::View {
namespace {

using Levels::Core::LevelMode;
using Levels::Manager::LevelManager;

const std::string kFailPanel = "Canvas/FailPanelView/Panel/";
const std::string kFailGrid = kFailPanel + "LevelPanelGrid/";

class FailPanelViewTest : public test::PanelsFixture {
protected:
    // Gives a test the panel and a known cash of 1000, so that a payout would show up as a
    // different figure. It returns void because ASSERT_NE cannot be used in a function that
    // returns a value.
    void Open() {
        OpenPanels();
        panel = Views()->failPanelView();
        ASSERT_NE(panel, nullptr);
        Game()->SetPlayerCash(1000);
    }
    static bool Locked(int level) { return LevelManager::Instance()->GetLevelProperty(level)->IsLocked; }
    // Counts over everything sent so far in the test, so a test that loops over cases has to
    // subtract a count taken before the press.
    static int Count(const std::string& name) {
        const std::vector<std::string> events = SentEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    FailPanelView* panel = nullptr;
};

TEST_F(FailPanelViewTest, AFailedRunShowsTheBreakdownCountsItsTotalUpAndPaysNothing) {
    Open();
    // Four crushed parts at 50 each make the 200 expected in the cash row now and in the total
    // later.
    panel->SetViewActive(4, 0, true);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown("Views/Hud")) << "the top bar shows over the panel";
    EXPECT_EQ(TextAt(kFailGrid + "CrushedPartsRow/Count"), "4x50");
    EXPECT_EQ(TextAt(kFailGrid + "CrushedPartsRow/Cash"), "200");
    EXPECT_EQ(TextAt(kFailGrid + "LevelBonusRow/Bonus"), "0");
    EXPECT_EQ(TextAt(kFailGrid + "TotalCashRow/Total"), "0");
    EXPECT_EQ(ScaleOf(kFailPanel + "LevelPanelTittle"), 0.0f);
    EXPECT_EQ(ScaleOf(kFailPanel + "RetryButton"), 0.0f);
    // At 0.98 s the buttons have reached full size while the total still reads 0; by 1.58 s the
    // count-up has arrived at 200.
    RunSeconds(0.98);
    EXPECT_EQ(TextAt(kFailGrid + "TotalCashRow/Total"), "0");
    for (const char* button : {"HomeButton", "RetryButton", "Watch_Ad_SkipLevel_Button"})
        EXPECT_FLOAT_EQ(ScaleOf(kFailPanel + button), 1.0f) << button;
    RunSeconds(0.6);
    EXPECT_EQ(TextAt(kFailGrid + "TotalCashRow/Total"), "200");
    // Two more seconds leave room for a late payment; paying out the 200 would bring the stored
    // cash to 1200.
    RunSeconds(2.0);
    EXPECT_EQ(Game()->PlayerCash(), 1000);
    EXPECT_NE(StoredCash(), 1200);
    EXPECT_TRUE(Shown("Views/Hud"));
    EXPECT_EQ(Count("Level_Fail_0"), 1);
}

TEST_F(FailPanelViewTest, TheSkipButtonIsUsableOnlyWhenARewardedAdvertisementIsLoaded) {
    struct Case {
        bool loaded;
    };
    Open();
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.loaded);
        house->settings.fill = c.loaded;
        Ads()->LoadRewardedAd();
        // The load gets time to settle before the panel is shown, since the button state is
        // checked straight after showing.
        RunSeconds(0.2);
        ASSERT_EQ(Ads()->IsRewardedAdLoaded(), c.loaded);
        panel->SetViewActive(2, 0, true);
        EXPECT_EQ(ButtonAt(kFailPanel + "Watch_Ad_SkipLevel_Button")->interactable(), c.loaded);
        EXPECT_TRUE(ButtonAt(kFailPanel + "HomeButton")->interactable());
        EXPECT_TRUE(ButtonAt(kFailPanel + "RetryButton")->interactable());
        panel->SetViewActive(false);
    }
}

TEST_F(FailPanelViewTest, HomeRetryAndSkipLevelEachLeaveThePanelTheirOwnWay) {
    struct Case {
        const char* name;
        const char* button;
        double watchSeconds;  // for the skip: the countdown is 3 s; 0 for the others
        const char* event;    // the analytics event of the level being left, or null
        bool nextUnlocked;    // level 1 unlocked afterwards
        bool mapOpened;       // the level map shown through the Trails mode
        // The screens afterwards, from a run (gameplay view shown, the others hidden).
        bool showroom, gamePlay, levelStarted;
    };
    // The earned skip has to stay last: it unlocks level 1, and each pass begins by asserting that
    // level 1 is locked. Watching for 1.5 s stops short of the 3 s countdown, while 3.2 s passes
    // it.
    const std::vector<Case> cases = {
        {"home", "HomeButton", 0, nullptr, false, false, true, false, false},
        {"retry", "RetryButton", 0, "Level_Retry_0", false, false, false, true, true},
        {"skip, closed early", "Watch_Ad_SkipLevel_Button", 1.5, "Rewareded_Click_Skip_Level_0", false, false,
         false, true, false},
        {"skip, reward earned", "Watch_Ad_SkipLevel_Button", 3.2, "Rewareded_Click_Skip_Level_0", true, true,
         false, false, false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Locked(1));
        RunSeconds(3.5);  // the rewarded advertisement of the last case is loaded again
        ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
        ShowViews(false, true, false, false);
        panel->SetViewActive(3, 0, true);
        // Lets the entry animation and the count-up, which is done by 1.58 s, finish before a
        // button is pressed.
        RunSeconds(1.6);
        const int starts = Count("Level_Start_0");
        const int events = c.event ? Count(c.event) : 0;
        const int clicks = Started("Audio/Click");
        ButtonAt(kFailPanel + c.button)->Press();
        if (c.watchSeconds > 0) {
            EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "open while the advertisement runs";
            EXPECT_TRUE(ButtonAt(kFailPanel + "RetryButton")->interactable());
            WatchRewarded(c.watchSeconds);
            // The close handler must be gone once the advertisement has closed, or the next one
            // shown would run it again.
            EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u);
        }
        EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
        if (c.event) {
            EXPECT_EQ(Count(c.event) - events, 1);
        }
        EXPECT_EQ(!Locked(1), c.nextUnlocked);
        EXPECT_TRUE(Locked(2)) << "one level at most";
        EXPECT_EQ(Shown("Views/LevelMap"), c.mapOpened);
        EXPECT_EQ(Shown("Views/Showroom"), c.showroom);
        EXPECT_EQ(Shown("Views/GamePlay"), c.gamePlay);
        // Retry and an early close both end on the gameplay view, so this count is what tells a
        // fresh start from a plain return to it.
        EXPECT_EQ(Count("Level_Start_0") - starts, c.levelStarted ? 1 : 0) << "the level is started anew";
        if (c.showroom || c.mapOpened) {
            EXPECT_TRUE(Shown("Views/Hud"));
        }
        if (c.mapOpened) {
            EXPECT_EQ(LevelManager::Instance()->GetSelectedLevelMode(), LevelMode::Trails);
            EXPECT_EQ(Started("Audio/Click") - clicks, 2) << "the skip press and the Trails mode";
        } else {
            EXPECT_EQ(Started("Audio/Click") - clicks, 1);
        }
        EXPECT_EQ(Game()->PlayerCash(), 1000);
    }
    // These totals span all four cases: two skip presses, of which one closed early and one earned
    // the reward.
    EXPECT_EQ(InfoLines("#Tegrin On Next Buttom Click"), 1);
    EXPECT_EQ(InfoLines("#Tegrin On Watch Add Skip Level Click"), 2);
    EXPECT_EQ(InfoLines("Reward AD Closed and Reward is earned"), 1);
    EXPECT_EQ(InfoLines("Reward AD Closed and Reward is NOT earned"), 1);
}

TEST_F(FailPanelViewTest, AHiddenPanelDoesNotSkipALevelForALaterRewardedAdvertisement) {
    Open();
    panel->SetViewActive(2, 0, true);
    house->settings.fill = false;
    Ads()->LoadRewardedAd();
    RunSeconds(0.2);
    panel->OnWatchAdSkipLevelClick();  // nothing is shown, so no close comes
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 1u);
    panel->OnRetryButtonClick();
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u);
    house->settings.fill = true;
    Ads()->LoadRewardedAd();
    RunSeconds(0.2);
    // Shown through the ads module and not through the panel. Watching 3.2 s earns the reward, so
    // a handler left over from the skip press would unlock level 1 and open the map.
    Ads()->ShowRewardedAd();
    WatchRewarded(3.2);
    EXPECT_TRUE(Locked(1));
    EXPECT_FALSE(Shown("Views/LevelMap"));
}

}  // namespace
}  // namespace Velmora::Dentwork::View
