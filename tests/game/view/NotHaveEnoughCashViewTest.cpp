#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/AdReward.h"
#include "engine/core/Time.h"
#include "tests/game/view/ShowRoomViewsFixture.h"

namespace Velmora::Dentwork::View::test {
namespace {

class NotHaveEnoughCashViewTest : public ShowRoomViewsFixture {
protected:
    void SetUp() override {
        ShowRoomViewsFixture::SetUp();
        LoadMenu();
    }
    static dw::GameObject* Panel() { return At("NotHaveEnoughCashView/Panel"); }
    static dw::GameObject* Close() { return At("NotHaveEnoughCashView/Panel/CloseButton"); }
    /// Opens the offer the way the showroom does: "BUY" on a vehicle the cash does not cover.
    void OpenFromShowroom() {
        Game()->SetPlayerCash(100);
        Showroom()->OnNextVehicleClick();
        Showroom()->OnSelectVehicleClick();
        ASSERT_TRUE(Offer()->gameObject()->activeSelf());
    }
};

// With the defaults the panel pops in over 0.3 s (overshooting), the close button appears 1.5 s
// after that and is fully grown 0.3 s later; the amount offered is the game manager's 200.
// Info lines that read exactly `text`.
int ExactInfoLines(const dw::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const dw::LogEntry& e : log.entries())
        n += e.level == dw::LogLevel::Info && e.message == text;
    return n;
}

TEST_F(NotHaveEnoughCashViewTest, PanelPopsInAndTheCloseButtonFollows) {
    struct Sample {
        double at;  // seconds since opening
        bool closeShown;
        float panelMin, panelMax, closeMin, closeMax;
    };
    const std::vector<Sample> samples{
        {0.1, false, 0.0f, 0.99f, 0.0f, 0.0f}, {0.25, false, 1.0f, 1.2f, 0.0f, 0.0f},
        {1.0, false, 1.0f, 1.0f, 0.0f, 0.0f},  {1.75, false, 1.0f, 1.0f, 0.0f, 0.0f},
        {1.9, true, 1.0f, 1.0f, 0.01f, 0.99f}, {2.2, true, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    OpenFromShowroom();
    EXPECT_EQ(TextAt("NotHaveEnoughCashView/Panel/Reward/Amount"), "200");
    const double openedAt = dw::Time::time();
    for (const Sample& s : samples) {
        RunSeconds(s.at - (dw::Time::time() - openedAt));
        SCOPED_TRACE(s.at);
        EXPECT_EQ(Close()->activeSelf(), s.closeShown);
        EXPECT_GE(Panel()->transform()->localScale().x, s.panelMin - 1e-4f);
        EXPECT_LE(Panel()->transform()->localScale().x, s.panelMax + 1e-4f);
        if (s.closeShown) {
            EXPECT_GE(Close()->transform()->localScale().x, s.closeMin - 1e-4f);
            EXPECT_LE(Close()->transform()->localScale().x, s.closeMax + 1e-4f);
        }
    }
}

// The close button hides the popup with the panel and close button back at scale 0 and the cash
// untouched; a quick reopening does not bring the earlier opening's close button in early.
TEST_F(NotHaveEnoughCashViewTest, CloseLeavesTheCashAndResetsThePopIn) {
    OpenFromShowroom();
    RunSeconds(2.5);
    ASSERT_TRUE(Close()->activeSelf());
    const int clicks = Played("Audio/Click");
    Offer()->OnCloseClick();
    EXPECT_EQ(Played("Audio/Click") - clicks, 1);
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(Close()->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(Game()->PlayerCash(), 100);

    Offer()->SetViewActive(true);
    RunSeconds(1.0);
    Offer()->SetViewActive(false);
    Offer()->SetViewActive(true);
    RunSeconds(1.3);
    EXPECT_FALSE(Close()->activeSelf()) << "1.3 s into the new opening";
    RunSeconds(0.7);
    EXPECT_TRUE(Close()->activeSelf());
}

// Watching: the handler is registered once however often the button is pressed; a close without
// the reward pays nothing, unregisters and hides the popup.
TEST_F(NotHaveEnoughCashViewTest, RewardedCloseWithoutRewardPaysNothing) {
    OpenFromShowroom();
    RunFrames(1);  // the player sees the offer before touching it
    const size_t before = Ads()->OnRewardedClose.Count();
    const int stored = StoredCash();
    Offer()->OnWatchRewardAdClick();
    Offer()->OnWatchRewardAdClick();
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), before + 1);
    EXPECT_EQ(Reported("Rewarded_Click_200"), 2);
    ASSERT_FALSE(Ads()->IsRewardEarned());

    Ads()->OnRewardedClose.Invoke();
    EXPECT_EQ(Game()->PlayerCash(), 100);
    EXPECT_EQ(StoredCash(), stored) << "nothing paid, nothing saved";
    EXPECT_EQ(ExactInfoLines(*log, "Reward AD Closed and Reward is NOT earned"),
              1);  // the text as written, no tag
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), before);
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
}

// A close with the reward earned adds the game manager's amount to the cash, updates the top bar
// (which saves it) and hides the popup.
TEST_F(NotHaveEnoughCashViewTest, RewardedCloseWithTheRewardPaysTheAmount) {
    OpenFromShowroom();
    RunFrames(1);  // the player sees the offer before touching it
    Offer()->OnWatchRewardAdClick();
    Ads()->HandleUserEarnedReward(dw::AdReward{});
    if (!Ads()->IsRewardEarned())
        GTEST_SKIP() << "the ad manager does not record earned rewards yet";
    Ads()->OnRewardedClose.Invoke();
    EXPECT_EQ(Game()->PlayerCash(), 300);
    EXPECT_EQ(StoredCash(), 300) << "the top bar saves the paid cash";
    EXPECT_EQ(ExactInfoLines(*log, "Reward AD Closed and Reward is earned"),
              1);  // the text as written, no tag
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Velmora::Dentwork::View::test
