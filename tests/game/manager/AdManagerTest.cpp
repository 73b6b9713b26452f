/*
 * Drives the ad manager through a simulated ad provider whose fill, latency, countdown and show
 * failures are set through house->settings. OpenScene starts the manager, simulated time moves
 * loads, retries and countdowns along, and house->Close ends the advertisement on screen. Settings
 * that shape the first load must be changed before OpenScene. The checks read the manager's flags,
 * its current ad objects, its close events and the log. Many waits stop just before and just after
 * a deadline, so changing one duration usually means adjusting its neighbours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Object.h"
#include "tests/game/manager/ServiceManagersFixture.h"

namespace Velmora::Dentwork::Manager {
namespace {

using State = dw::FullScreenAd::State;

class AdManagerTest : public test::ServiceManagersFixture {
protected:
    // Reads through the current object, which does not exist until the first frame has run, so
    // callers must run one before asking. The object is fetched anew on each call, because reloads
    // replace it.
    static State InterstitialState() { return Ads()->CurrentInterstitial()->state(); }
    static State RewardedState() { return Ads()->CurrentRewardedAd()->state(); }
    /// Opens the scene and runs until both first loads have reported.
    void OpenLoaded() {
        OpenScene();
        RunSeconds(1.0);
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Ads()->IsInterstitialLoaded());
        ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
    }
    // Counts over the whole log so far. Tests that loop over cases take a count first and compare
    // the difference.
    int InfoLines(const std::string& text) const { return log->Count(dw::LogLevel::Info, text); }
};

TEST_F(AdManagerTest, StartUpInitialisesTheSdkAndLoadsBothKindsWithTheUnitIdsOfTheSetting) {
    struct Case {
        const char* fields;
        const char* interstitialUnit;
        const char* rewardedUnit;
    };
    const Case cases[] = {
        {R"({"isTesting": false})", kInterstitialId, kRewardedId},
        {R"({"isTesting": true})", dw::MobileAds::kTestInterstitialUnitId,
         dw::MobileAds::kTestRewardedUnitId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The unit ids are chosen by the isTesting field, so the scene is opened anew for each
        // setting.
        OpenScene(c.fields);
        EXPECT_TRUE(dw::MobileAds::IsInitialized()) << "initialised when the manager is set up";
        EXPECT_EQ(dw::AdsModule::Current()->appId(), kAppId);
        EXPECT_EQ(Ads()->CurrentInterstitial(), nullptr) << "nothing requested before the first frame";
        EXPECT_FALSE(Ads()->IsInterstitialLoaded());
        EXPECT_FALSE(Ads()->IsRewardedAdLoaded());

        RunFrames(1);
        ASSERT_NE(Ads()->CurrentInterstitial(), nullptr);
        ASSERT_NE(Ads()->CurrentRewardedAd(), nullptr);
        EXPECT_EQ(Ads()->CurrentInterstitial()->adUnitId(), c.interstitialUnit);
        EXPECT_EQ(Ads()->CurrentRewardedAd()->adUnitId(), c.rewardedUnit);
        EXPECT_FALSE(Ads()->IsInterstitialLoaded()) << "loading takes the provider's latency";

        // Taken before time runs on, as the log may still hold the line from the previous case.
        const int loadedLines = InfoLines("HandleRewardedAdLoaded event received");
        RunSeconds(3.0);
        EXPECT_TRUE(Ads()->IsInterstitialLoaded());
        EXPECT_TRUE(Ads()->IsRewardedAdLoaded());
        EXPECT_EQ(InfoLines("HandleRewardedAdLoaded event received"), loadedLines + 1);
    }
}

TEST_F(AdManagerTest, TestDevicesAreHandedToTheSdkOnlyWhenAsked) {
    OpenLoaded();
    EXPECT_EQ(Ads()->CurrentRequestConfiguration(), nullptr);
    EXPECT_TRUE(dw::MobileAds::GetRequestConfiguration().testDeviceIds().empty());
    // Nothing in the start-up calls this, as the two checks above show; the device list reaches
    // the SDK at this call.
    Ads()->ConfigTestDevices();
    ASSERT_NE(Ads()->CurrentRequestConfiguration(), nullptr);
    EXPECT_EQ(dw::MobileAds::GetRequestConfiguration().testDeviceIds(),
              std::vector<std::string>{kTestDeviceId});
}

TEST_F(AdManagerTest, AFailedLoadIsTriedAgainAfterAWaitThatDoublesUntilOneFills) {
    struct Case {
        const char* kind;
        // Kept as a function and not as a value, since each retry makes a new object whose state
        // has to be read afresh.
        std::function<State()> state;
    };
    const Case cases[] = {{"interstitial", InterstitialState}, {"rewarded", RewardedState}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        house->settings.fill = false;
        // A first wait of 4 s would double to 8 s, but the limit of 6 s cuts it, which gives the
        // waits 4, 6 and 6.
        OpenScene(R"({"loadRetryWaitSeconds": 4, "loadRetryMaxWaitSeconds": 6})");
        RunFrames(1);
        RunSeconds(0.55);  // the provider's latency: the first request fails
        ASSERT_EQ(c.state(), State::FailedToLoad);

        // Waits 4 s, then 6 s (doubled, capped), then 6 s again; each try fails after 0.5 s.
        for (double wait : {4.0, 6.0, 6.0}) {
            SCOPED_TRACE(wait);
            // With the 4 s wait: 3.7 s on, the manager is still waiting; 0.4 s later the new
            // request is under way; another 0.45 s takes it past its 0.5 s latency to the next
            // failure. Each round runs 0.05 s longer than the real cycle, a drift small enough for
            // three rounds.
            RunSeconds(wait - 0.3);
            EXPECT_EQ(c.state(), State::FailedToLoad) << "still waiting";
            RunSeconds(0.4);
            EXPECT_EQ(c.state(), State::Loading) << "a fresh request";
            RunSeconds(0.45);
            ASSERT_EQ(c.state(), State::FailedToLoad);
        }
        // The next try is due after the capped 6 s and needs 0.5 s to load, so 6.5 s plus the
        // drift gathered so far reaches the loaded state.
        house->settings.fill = true;
        RunSeconds(6.5);
        EXPECT_EQ(c.state(), State::Loaded);
        EXPECT_EQ(ErrorCount(""), 0);
    }
}

TEST_F(AdManagerTest, ARetryLeavesANewerLoadOfAShowRequestAlone) {
    house->settings.fill = false;
    OpenScene(R"({"loadRetryWaitSeconds": 7})");
    RunFrames(1);
    RunSeconds(0.55);
    ASSERT_EQ(RewardedState(), State::FailedToLoad);
    house->settings.fill = true;
    // A long latency keeps the show's load unfinished when the retry comes due. The first failure
    // at about 0.5 s puts the retry at about 7.5 s; the reload starts at about 3.55 s and would
    // not finish before 13.55 s.
    house->settings.latencySeconds = 10.0f;
    Ads()->ShowRewardedAd();  // reloads 3 s later
    RunSeconds(3.1);
    const dw::RewardedAd* fromShow = Ads()->CurrentRewardedAd();
    ASSERT_EQ(fromShow->state(), State::Loading);
    RunSeconds(4.0);  // the retry's time has come while the show's load is still on its way
    // About 7.65 s have passed, so the retry has had its turn. The same object shows that it did
    // not replace a load already on its way.
    EXPECT_EQ(Ads()->CurrentRewardedAd(), fromShow);
}

TEST_F(AdManagerTest, AnInterstitialIsShownOnlyWhenLoadedAndItsCloseIsRaisedOnce) {
    struct Case {
        const char* name;
        float latency;  // 0.5 s loads before the show; 100 s is still loading
        bool shown;
    };
    const Case cases[] = {{"loaded", 0.5f, true}, {"still loading", 100.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        house->settings.latencySeconds = c.latency;
        OpenScene();
        RunSeconds(1.0);
        ASSERT_EQ(Ads()->IsInterstitialLoaded(), c.shown);
        int closes = 0;
        bool closedFlagInHandler = false;
        // Declared before the subscription so the handler can capture it by reference and remove
        // itself; the real id is filled in when Subscribe returns, well before any close.
        dw::SubscriptionId id = 0;
        id = Ads()->OnInterstitialClose.Subscribe([&] {
            ++closes;
            closedFlagInHandler = Ads()->IsInterstitialClosed();
            Ads()->OnInterstitialClose.Unsubscribe(id);
        });
        // Kept only to compare addresses, to tell when the manager has switched to a new object.
        const dw::InterstitialAd* before = Ads()->CurrentInterstitial();
        Ads()->ShowInterstitialAd();
        RunFrames(2);
        EXPECT_EQ(house->IsShowing(), c.shown);
        EXPECT_FALSE(Ads()->IsInterstitialClosed());
        RunSeconds(3.1);
        // Close reports whether an advertisement was on screen, so it returns false in the case
        // where nothing had loaded. The 3.1 s before it outlast the 3 s countdown.
        EXPECT_EQ(house->Close(), c.shown);
        RunFrames(2);
        EXPECT_EQ(closes, c.shown ? 1 : 0);
        EXPECT_EQ(closedFlagInHandler, c.shown);
        EXPECT_EQ(Ads()->OnInterstitialClose.Count(), c.shown ? 0u : 1u)
            << "a show of nothing keeps the subscriber until the next close";

        // 7 s after the show request a fresh object loads, whether or not anything was shown.
        EXPECT_EQ(Ads()->CurrentInterstitial(), before);
        // Completes the 7 s since the show request: 3.1 s and four frames at 60 per second have
        // already passed, and 0.1 s is added to land just behind the deadline.
        RunSeconds(7.0 - 3.1 - 4.0 / 60.0 + 0.1);
        EXPECT_NE(Ads()->CurrentInterstitial(), before);
        EXPECT_EQ(InterstitialState(), State::Loading);
        if (c.shown) {
            // Longer than the 0.5 s latency, so the new interstitial has finished loading when the
            // flag is read.
            RunSeconds(0.6);
            EXPECT_FALSE(Ads()->IsInterstitialClosed()) << "a fresh load clears the closed flag";
        }
        // When nothing was shown the handler is still subscribed, and it refers to variables of
        // this loop pass. It has to go before they do.
        Ads()->OnInterstitialClose.Clear();
    }
}

TEST_F(AdManagerTest, RewardedCloseTellsSubscribersWhetherTheRewardWasEarned) {
    struct Case {
        const char* name;
        double watchSeconds;  // the countdown is 3 s
        bool earned;
    };
    const Case cases[] = {{"watched to the end", 3.2, true}, {"closed early", 1.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amount and type appear in the log line that is counted below, so an unusual pair
        // ties the line to this setting.
        house->settings.rewardAmount = 2.5;
        house->settings.rewardType = "Cash";
        OpenLoaded();
        const int earnedLines = InfoLines("HandleRewardedAdRewarded event received for 2.5 Cash");
        const int closedLines = InfoLines("HandleRewardedAdClosed event received");
        int calls = 0;
        // Starts as the opposite of the expected value, so the check cannot pass unless the
        // handler really ran and set it.
        bool earnedInHandler = !c.earned;
        bool closedInHandler = false;
        dw::SubscriptionId id = 0;
        Ads()->ShowRewardedAd();
        id = Ads()->OnRewardedClose.Subscribe([&] {
            ++calls;
            earnedInHandler = Ads()->IsRewardEarned();
            closedInHandler = Ads()->IsRewardedClosed();
            Ads()->OnRewardedClose.Unsubscribe(id);
        });
        RunFrames(2);
        ASSERT_TRUE(house->IsShowing());
        RunSeconds(c.watchSeconds);
        ASSERT_TRUE(house->Close());
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(earnedInHandler, c.earned);
        EXPECT_TRUE(closedInHandler);
        EXPECT_EQ(Ads()->IsEarnedRewardOnClosed(), c.earned);
        EXPECT_EQ(InfoLines("HandleRewardedAdRewarded event received for 2.5 Cash"),
                  earnedLines + (c.earned ? 1 : 0));
        EXPECT_EQ(InfoLines("HandleRewardedAdClosed event received"), closedLines + 1);
        EXPECT_EQ(Ads()->OnRewardedClose.Count(), 0u);

        // Two seconds after the close every reward flag reads false again.
        RunSeconds(1.9);
        // At 1.9 s the flags still stand and at 2.1 s they are gone, which brackets the two-second
        // clear.
        EXPECT_TRUE(Ads()->IsRewardedClosed());
        RunSeconds(0.2);
        EXPECT_FALSE(Ads()->IsRewardEarned());
        EXPECT_FALSE(Ads()->IsRewardedClosed());
        EXPECT_FALSE(Ads()->IsEarnedRewardOnClosed());

        // The next rewarded close does not reach the handler that left.
        RunSeconds(2.0);
        // The reload follows three seconds after the show request. Even the early-closed case is
        // more than five seconds past it by now, so a fresh advertisement is ready.
        ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
        Ads()->ShowRewardedAd();
        RunSeconds(3.2);
        house->Close();
        RunFrames(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(AdManagerTest, TheClearAfterACloseDoesNotWipeTheRewardOfTheNextAdvertisement) {
    // The short countdown and latency let a second advertisement be loaded, shown and earned
    // inside the two seconds after the first close.
    house->settings.countdownSeconds = 0.5f;
    house->settings.latencySeconds = 0.1f;
    OpenLoaded();
    Ads()->ShowRewardedAd();
    RunSeconds(0.7);
    house->Close();
    RunFrames(2);
    ASSERT_TRUE(Ads()->IsRewardedClosed());
    // Asks for the load directly, because the reload three seconds after the show would come too
    // late for this overlap.
    Ads()->LoadRewardedAd();
    RunSeconds(0.2);
    ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
    // A second advertisement within the two seconds: it is earned at 0.5 s and closed at 2.5 s,
    // after the first close's clear would have run.
    Ads()->ShowRewardedAd();
    bool earnedInHandler = false;
    Ads()->OnRewardedClose.Subscribe([&] { earnedInHandler = Ads()->IsRewardEarned(); });
    // The first close's clear would fall due within this wait, after the reward is earned at 0.5 s
    // and before the close at 2.5 s. The handler would then see false if that clear were still to
    // run.
    RunSeconds(2.5);
    house->Close();
    RunFrames(2);
    EXPECT_TRUE(earnedInHandler);
}

TEST_F(AdManagerTest, EachRewardedShowRequestReloadsThreeSecondsLaterWithAFreshObject) {
    house->settings.latencySeconds = 0.1f;
    OpenLoaded();
    const dw::RewardedAd* first = Ads()->CurrentRewardedAd();
    Ads()->ShowRewardedAd();  // shows the loaded one
    RunSeconds(1.0);
    // Made 1 s after the first request, so the reloads are due at 3 s and 4 s. The checks at 2.9,
    // 3.1 and 4.2 s see the first object, a second one and then a third.
    Ads()->ShowRewardedAd();  // nothing loaded: shows nothing, still reloads
    RunSeconds(1.9);
    EXPECT_EQ(Ads()->CurrentRewardedAd(), first);
    RunSeconds(0.2);
    const dw::RewardedAd* second = Ads()->CurrentRewardedAd();
    EXPECT_NE(second, first);
    EXPECT_TRUE(house->IsShowing()) << "the reload leaves the shown advertisement on screen";
    RunSeconds(1.1);
    EXPECT_NE(Ads()->CurrentRewardedAd(), second);

    // The shown object's events still reach the manager after it was replaced.
    bool earned = false;
    Ads()->OnRewardedClose.Subscribe([&] { earned = Ads()->IsRewardEarned(); });
    // About 4.2 s have passed since the advertisement opened, more than its countdown, so the
    // reward counts as earned.
    house->Close();
    RunFrames(2);
    EXPECT_TRUE(earned);
    EXPECT_TRUE(Ads()->IsRewardedClosed());
}

TEST_F(AdManagerTest, AFailedShowLogsTheMessageAndLeavesFlagsAndSubscribersAlone) {
    // The load itself still succeeds, so OpenLoaded passes and the failure comes only when the
    // advertisement is to be shown.
    house->settings.failToShow = true;
    OpenLoaded();
    int calls = 0;
    Ads()->ShowRewardedAd();
    Ads()->OnRewardedClose.Subscribe([&] { ++calls; });
    RunFrames(3);
    EXPECT_EQ(
        InfoLines(
            "HandleRewardedAdFailedToShow event received with message: The house ad could not be shown"),
        1);
    EXPECT_EQ(calls, 0);
    // The subscriber stays because no close was raised; it would hear the next real one.
    EXPECT_EQ(Ads()->OnRewardedClose.Count(), 1u);
    EXPECT_FALSE(Ads()->IsRewardedClosed());
    EXPECT_FALSE(Ads()->IsRewardEarned());
}

TEST_F(AdManagerTest, InitializeAndLoadAdsTwiceStartsOneDelayedLoad) {
    house->settings.fill = false;
    house->settings.latencySeconds = 1.0f;
    // The 100 s wait keeps automatic retries out of the test, so every request seen later comes
    // from InitializeAndLoadAds.
    OpenScene(R"({"loadRetryWaitSeconds": 100})");
    RunSeconds(1.5);
    ASSERT_EQ(InterstitialState(), State::FailedToLoad);
    ASSERT_EQ(RewardedState(), State::FailedToLoad);
    // Still false although the start-up loads have already run; the flag is set by
    // InitializeAndLoadAds.
    ASSERT_FALSE(Ads()->IsAdInitialized());
    Ads()->InitializeAndLoadAds();
    Ads()->InitializeAndLoadAds();
    EXPECT_TRUE(Ads()->IsAdInitialized());
    RunSeconds(2.9);
    // The delayed load is due 3 s after the call: nothing is pending at 2.9 s. At 3.1 s the
    // requests are visible because their 1 s latency has not run out.
    EXPECT_EQ(house->pendingLoads(), 0u);
    RunSeconds(0.2);
    EXPECT_EQ(house->pendingLoads(), 2u) << "one interstitial and one rewarded request";
}

TEST_F(AdManagerTest, AnAdvertisementThatOutlivesTheManagerReportsToNoOne) {
    OpenLoaded();
    Ads()->ShowRewardedAd();
    RunFrames(2);
    ASSERT_TRUE(house->IsShowing());
    // Removes the manager at once, not at the end of the frame, while its advertisement is still
    // on screen. The provider goes on to report the reward and the close, and neither may touch
    // the destroyed object.
    dw::Object::DestroyImmediate(Ads()->gameObject());
    RunSeconds(3.2);  // the reward is granted with the manager gone
    ASSERT_TRUE(house->Close());
    RunFrames(2);
    EXPECT_EQ(Ads(), nullptr);
}

}  // namespace
}  // namespace Velmora::Dentwork::Manager
