/*
 * Drives the house ad provider through whole ad lives and compares the logged events with exact
 * lists. A test usually calls LoadAd, steps time past the latency, calls Show, steps past the
 * countdown and closes. The fixture's 0.5 s latency and 3 s countdown are the reason for the
 * recurring 0.6 and 3.1 s runs. Later tests leave this path on purpose, by closing early, stopping
 * game time, dropping ads, showing two at once or removing the overlay.
 */
#include <gtest/gtest.h>

#include "engine/ads/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "tests/ads/AdsFixture.h"

namespace dw::test {
namespace {

class HouseAdProviderTest : public AdsFixture {};

// One row of the sequence table: fill and failToShow script the provider, and expected is the full
// event list, so an extra event fails the row just as a missing one does.
struct SequenceCase {
    const char* name;
    AdFormat format;
    bool fill;
    bool failToShow;
    std::vector<std::string> expected;
};

TEST_F(HouseAdProviderTest, LoadShowAndCloseRaiseTheSequenceTheSettingsScript) {
    const std::vector<SequenceCase> cases = {
        {"interstitial, fill", AdFormat::Interstitial, true, false, {"loaded", "opening", "closed"}},
        {"rewarded, fill",
         AdFormat::Rewarded,
         true,
         false,
         {"loaded", "opening", "reward: 1 Reward", "closed"}},
        {"interstitial, no fill",
         AdFormat::Interstitial,
         false,
         false,
         {"failedToLoad: No fill", "failedToShow: The ad is not loaded"}},
        {"rewarded, no fill",
         AdFormat::Rewarded,
         false,
         false,
         {"failedToLoad: No fill", "failedToShow: The ad is not loaded"}},
        {"interstitial, fail to show",
         AdFormat::Interstitial,
         true,
         true,
         {"loaded", "failedToShow: The house ad could not be shown"}},
        {"rewarded, fail to show",
         AdFormat::Rewarded,
         true,
         true,
         {"loaded", "failedToShow: The house ad could not be shown"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        house->settings.fill = c.fill;
        house->settings.failToShow = c.failToShow;
        AdEventLog log;
        auto ad = MakeAd(c.format, "unit", log);
        ad->LoadAd();
        RunSeconds(0.6);
        EXPECT_EQ(ad->IsLoaded(), c.fill);
        // Called even when the load failed: the no-fill rows expect this show to add failedToShow
        // after failedToLoad.
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "an advertisement is shown once";
        RunSeconds(3.1);
        const bool shown = house->IsShowing();
        // True for the first two rows alone. In the other four no ad is on screen, so Close has
        // nothing to close and returns false.
        EXPECT_EQ(shown, c.fill && !c.failToShow);
        EXPECT_EQ(house->Close(), shown);
        RunFrames(2);
        EXPECT_FALSE(house->IsShowing());
        EXPECT_EQ(log.events, c.expected);
    }
}

TEST_F(HouseAdProviderTest, LoadsFinishAfterTheLatencyAndEmptyUnitIdsFail) {
    // With 2 s of latency, 1.9 s must be too early and 2.1 s late enough.
    house->settings.latencySeconds = 2.0f;
    AdEventLog log;
    auto ad = MakeAd(AdFormat::Interstitial, "unit", log);
    ad->LoadAd();
    RunSeconds(1.9);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    RunSeconds(0.2);
    EXPECT_EQ(log.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());

    AdEventLog emptyLog;
    auto noUnit = MakeAd(AdFormat::Rewarded, "", emptyLog);
    noUnit->LoadAd();
    // An empty unit id fails within two frames, without waiting out the 2 s latency.
    RunFrames(2);
    EXPECT_EQ(emptyLog.events, std::vector<std::string>{"failedToLoad: The ad unit id is empty"});
}

TEST_F(HouseAdProviderTest, CountdownRunsOnTheClockThenTheCloseButtonClosesThroughAClick) {
    // A game button on a canvas sorted high, exactly where the close button will be.
    canvas->SetSortingOrder(30000);
    house->settings.latencySeconds = 0.0f;
    AdEventLog log;
    auto ad = MakeAd(AdFormat::Rewarded, MobileAds::kTestRewardedUnitId, log);
    ad->LoadAd();
    RunFrames(3);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    RunFrames(1);
    HouseAdOverlay* overlay = house->overlay();
    ASSERT_NE(overlay, nullptr);
    Button* close = overlay->closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 3");
    EXPECT_FALSE(close->gameObject()->activeInHierarchy());

    // The new overlay must be laid out before its corners are read, or closeAt would not be the
    // button's real place.
    ui->RefreshLayout();
    const glm::vec2 closeAt = CentreOf(close->gameObject());
    // The offset is half of the 100 by 100 size, so the tap point falls in the middle of the game
    // button.
    RectTransform* under = MakeRect("GameButton", closeAt - glm::vec2(50, 50), {100, 100});
    under->gameObject()->AddComponent<UiImage>();
    int gameClicks = 0;
    under->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++gameClicks; });

    Tap(closeAt);  // the close button is not there yet; the dimmed background swallows the tap
    EXPECT_TRUE(house->IsShowing());
    EXPECT_EQ(gameClicks, 0);

    RunSeconds(1.0);
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 2");
    RunSeconds(1.0);
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 1");
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}))
        << "no reward before the countdown ends";
    RunSeconds(1.0);
    // One more frame, because events are raised in a frame after the one that causes them.
    RunFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "reward: 1 Reward"}));
    EXPECT_TRUE(close->gameObject()->activeInHierarchy());

    uint64_t clickFrame = 0;
    close->onClick().AddListener([&] { clickFrame = Time::frameCount(); });
    Tap(closeAt);
    RunFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "reward: 1 Reward", "closed"}));
    EXPECT_GT(log.frames.back(), clickFrame) << "the close is raised in a frame after the click";
    EXPECT_EQ(gameClicks, 0) << "the overlay sits above every other canvas";
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(house->overlay(), nullptr);
    // The provider lets go of the overlay first; its game object is looked for a frame later, once
    // the destruction has been carried out.
    RunFrames(1);
    EXPECT_EQ(GameObject::Find("HouseAdOverlay"), nullptr);
    Tap(closeAt);
    EXPECT_EQ(gameClicks, 1) << "the game's UI works again once the overlay is gone";
}

TEST_F(HouseAdProviderTest, ClosingARewardedAdEarlyGrantsNoReward) {
    AdEventLog log;
    auto ad = MakeAd(AdFormat::Rewarded, "unit", log);
    ad->LoadAd();
    RunSeconds(0.6);
    ad->Show();
    RunSeconds(1.0);
    EXPECT_TRUE(house->Close());
    // Runs well past the point where the 3 s countdown would have ended, so a reward that outlived
    // the close would show up.
    RunSeconds(4.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(std::static_pointer_cast<RewardedAd>(ad)->earnedReward().has_value());
}

TEST_F(HouseAdProviderTest, AdsRunOnUnscaledTimeSoAPausedGameCannotStrandThem) {
    AdEventLog log;
    auto ad = MakeAd(AdFormat::Rewarded, "unit", log);
    // At scale zero, scaled time stands still, so a latency or countdown measured on it would
    // never end.
    Time::SetTimeScale(0.0f);
    ad->LoadAd();
    RunSeconds(0.6);
    ad->Show();
    RunSeconds(3.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "reward: 1 Reward"}));
    ASSERT_NE(house->overlay(), nullptr);
    EXPECT_TRUE(house->overlay()->closeButton()->gameObject()->activeInHierarchy());
}

TEST_F(HouseAdProviderTest, DestroyedAndDroppedAdsRaiseNothingMoreButAShownAdOutlivesItsOwner) {
    // Destroyed while loading: the load is dropped.
    AdEventLog loadingLog;
    auto loading = MakeAd(AdFormat::Interstitial, "unit", loadingLog);
    loading->LoadAd();
    loading->Destroy();
    // Dropped by its owner while loading: abandoned.
    AdEventLog droppedLog;
    // The test's one shared_ptr is a temporary that dies at the end of this statement, so the ad
    // is dropped with its load still pending.
    MakeAd(AdFormat::Interstitial, "unit", droppedLog)->LoadAd();
    RunSeconds(1.0);
    EXPECT_TRUE(loadingLog.events.empty());
    EXPECT_TRUE(droppedLog.events.empty());
    EXPECT_EQ(house->pendingLoads(), 0u);

    // Destroyed while showing: the overlay goes, no close is raised.
    AdEventLog shownLog;
    auto shown = MakeAd(AdFormat::Rewarded, "unit", shownLog);
    shown->LoadAd();
    RunSeconds(0.6);
    shown->Show();
    RunFrames(2);
    shown->Destroy();
    RunSeconds(4.0);
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(shownLog.events, (std::vector<std::string>{"loaded", "opening"}));

    // The owner replaces its object while the old one is on screen: the old one's events still come.
    AdEventLog replacedLog;
    auto current = MakeAd(AdFormat::Rewarded, "unit", replacedLog);
    current->LoadAd();
    RunSeconds(0.6);
    current->Show();
    // Drops the test's last reference to the ad on screen. The new ad is not watched, so whatever
    // reaches replacedLog comes from the old one.
    current = std::make_shared<RewardedAd>("unit");
    RunSeconds(3.1);
    EXPECT_TRUE(house->Close());
    RunFrames(2);
    EXPECT_EQ(replacedLog.events,
              (std::vector<std::string>{"loaded", "opening", "reward: 1 Reward", "closed"}));
}

TEST_F(HouseAdProviderTest, OnlyOneAdCoversTheScreenAndALostOverlayCountsAsClosed) {
    AdEventLog firstLog, secondLog;
    auto first = MakeAd(AdFormat::Interstitial, "unit", firstLog);
    auto second = MakeAd(AdFormat::Rewarded, "unit", secondLog);
    first->LoadAd();
    second->LoadAd();
    RunSeconds(0.6);
    // Both ads may be loaded at once; the limit applies to showing. The refused ad keeps its load,
    // unlike an ad whose own show fails, which the sequence test finds no longer loaded.
    first->Show();
    second->Show();
    RunFrames(2);
    EXPECT_EQ(secondLog.events,
              (std::vector<std::string>{"loaded", "failedToShow: Another full-screen ad is showing"}));
    EXPECT_TRUE(second->IsLoaded()) << "a refused show leaves the advertisement loaded";

    // Takes the overlay away behind the provider's back. This must count as a close, or the
    // provider would go on refusing second as if an ad were showing.
    Object::DestroyImmediate(GameObject::Find("HouseAdOverlay"));
    RunFrames(2);
    EXPECT_EQ(firstLog.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(log->Count(LogLevel::Warning, "overlay was destroyed"), 1);
    second->Show();
    RunFrames(2);
    EXPECT_EQ(secondLog.events.back(), "opening");
}

}  // namespace
}  // namespace dw::test
