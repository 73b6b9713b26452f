/*
 * Checks when and on which thread ad events reach their subscribers. LoadAd, Show and Close, and
 * reports posted from other threads, leave their events to a later frame, so the tests step frames
 * by hand and compare frame numbers. AdEventLog keeps the frame and thread of each event, which
 * lets order, delay and thread be checked together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/ads/MobileAds.h"
#include "tests/ads/AdsFixture.h"

namespace dw::test {
namespace {

class AdEventDeliveryTest : public AdsFixture {};

TEST_F(AdEventDeliveryTest, EventsComeOnTheMainThreadInALaterFrameNeverInsideTheCall) {
    // No latency, so three frames are enough for the load, the show asked for in its handler and
    // the opening.
    house->settings.latencySeconds = 0.0f;
    const std::thread::id mainThread = std::this_thread::get_id();
    AdEventLog log;
    auto ad = MakeAd(AdFormat::Rewarded, "unit", log);
    // Showing from inside the loaded handler: its opening must not be raised inside that handler.
    bool insideLoaded = false;
    bool openingInsideLoaded = false;
    uint64_t loadedFrame = 0;
    // Captures ad by reference: a shared_ptr held by the ad's own handler would keep the ad alive.
    ad->OnAdLoaded.Subscribe([&] {
        insideLoaded = true;
        loadedFrame = Time::frameCount();
        ad->Show();
        insideLoaded = false;
    });
    ad->OnAdOpening.Subscribe([&] { openingInsideLoaded = insideLoaded; });

    const uint64_t requestFrame = Time::frameCount();
    ad->LoadAd();
    EXPECT_TRUE(log.events.empty()) << "nothing is raised inside LoadAd";
    RunFrames(3);
    ASSERT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_GT(log.frames[0], requestFrame);
    EXPECT_GT(log.frames[1], loadedFrame) << "the opening comes a frame after the show asked in the handler";
    EXPECT_FALSE(openingInsideLoaded);

    // Passes the 3 s countdown, so the log holds loaded, opening and reward; a size of 3 straight
    // after Close means that closed is not in it yet.
    RunSeconds(3.1);
    const uint64_t closeFrame = Time::frameCount();
    house->Close();
    EXPECT_EQ(log.events.size(), 3u) << "nothing is raised inside Close";
    RunFrames(1);
    ASSERT_EQ(log.events.back(), "closed");
    EXPECT_GT(log.frames.back(), closeFrame);
    for (std::thread::id id : log.threads)
        EXPECT_EQ(id, mainThread);
}

TEST_F(AdEventDeliveryTest, ReportsPostedFromAnotherThreadAreRaisedOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    uint64_t ranInFrame = 0;
    std::thread provider([&] {
        ads->Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = Time::frameCount();
        });
    });
    // The join makes sure the post is done, and no frame has run since, so exactly one event is
    // waiting.
    provider.join();
    EXPECT_EQ(ads->PendingEvents(), 1u);
    const uint64_t postedBefore = Time::frameCount();
    RunFrames(1);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(ranInFrame, postedBefore + 1);
    EXPECT_EQ(ads->PendingEvents(), 0u);
}

TEST_F(AdEventDeliveryTest, InitialiseCompletesLaterAndKeepsTheTestDevices) {
    int completions = 0;
    MobileAds::Initialize("app-id", [&] { ++completions; });
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(completions, 0) << "the completion callback comes in a later frame";
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ads->appId(), "app-id");

    RequestConfiguration configuration;
    configuration.SetTestDeviceIds({"0123456789abcdef0123456789abcdef0123"});
    MobileAds::SetRequestConfiguration(configuration);
    EXPECT_TRUE(MobileAds::GetRequestConfiguration().IsTestDevice("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(MobileAds::GetRequestConfiguration().IsTestDevice("someone else"));

    MobileAds::Initialize("", {});
    EXPECT_EQ(log->Count(LogLevel::Warning, "without an app id"), 1);
}

TEST_F(AdEventDeliveryTest, AnAdNotOwnedBySharedPtrIsRefusedWithAClearError) {
    ExpectError("not owned by a std::shared_ptr");
    InterstitialAd onStack("unit");
    onStack.LoadAd();
    // Twice the fixture's 0.5 s latency, so a load that had been accepted would have finished by
    // now.
    RunSeconds(1.0);
    EXPECT_FALSE(onStack.IsLoaded());
    EXPECT_EQ(ErrorCount("not owned by a std::shared_ptr"), 1);
    EXPECT_EQ(house->pendingLoads(), 0u);
}

}  // namespace
}  // namespace dw::test
