#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/game/manager/ServiceManagersFixture.h"

namespace Velmora::Dentwork::Manager {
namespace {

class Analytics_MediatorTest : public test::ServiceManagersFixture {
protected:
    /// Opens the scene, runs its first frame (which starts the check) and waits for the check.
    void OpenReady() {
        OpenScene();
        RunFrames(1);
        AnalyticsClient().WaitForPendingChecks();
        ASSERT_TRUE(Analytics()->IsAnalyticsReadyToUse());
    }
};

TEST_F(Analytics_MediatorTest, EachMomentSendsItsExactNameWithTheDetailAppended) {
    OpenReady();
    struct Case {
        std::function<void(Analytics_Mediator&)> raise;
        const char* sent;
    };
    const Case cases[] = {
        {[](Analytics_Mediator& a) { a.Selected_Vehicle(3); }, "Selected_Vehicle_3"},
        {[](Analytics_Mediator& a) { a.Selected_Vehicle("Big Red Truck"); },
         "Selected_Vehicle_Big_Red_Truck"},
        {[](Analytics_Mediator& a) { a.Selected_Vehicle("Comet GT"); }, "Selected_Vehicle_Comet_GT"},
        {[](Analytics_Mediator& a) { a.Selected_Game_Mode("ARENA"); }, "Selected_Mode_ARENA"},
        {[](Analytics_Mediator& a) { a.Selected_Game_Mode("TRAILS"); }, "Selected_Mode_TRAILS"},
        {[](Analytics_Mediator& a) { a.Level_Start(0); }, "Level_Start_0"},
        {[](Analytics_Mediator& a) { a.Level_Complete(12); }, "Level_Complete_12"},
        {[](Analytics_Mediator& a) { a.Level_Fail(4); }, "Level_Fail_4"},
        {[](Analytics_Mediator& a) { a.Level_Retry(7); }, "Level_Retry_7"},
        {[](Analytics_Mediator& a) { a.Rewareded_Click_CashAmount(500); }, "Rewarded_Click_500"},
        {[](Analytics_Mediator& a) { a.Rewareded_Click_2x_Cash(2); }, "Rewarded_Click_2x_Cash_2"},
        {[](Analytics_Mediator& a) { a.Rewareded_Click_Skip_Level(9); }, "Rewareded_Click_Skip_Level_9"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.raise(*Analytics());
        expected.push_back(c.sent);
    }
    EXPECT_EQ(SentEvents(), expected);
}

// Only the first event is sure to find the client unready: a check finishing on its worker thread
// may make the next one ready at any moment, so one dropped event is what the test can hold.
TEST_F(Analytics_MediatorTest, AnEventBeforeTheCheckSucceededIsDroppedAndStartsACheck) {
    OpenScene();  // no frame yet: the first check has not been asked for
    ASSERT_FALSE(Analytics()->IsAnalyticsReadyToUse());
    Analytics()->Level_Start(1);
    EXPECT_EQ(AnalyticsClient().RunningChecks(), 1u) << "the dropped event asked for a check";
    AnalyticsClient().WaitForPendingChecks();
    EXPECT_TRUE(Analytics()->IsAnalyticsReadyToUse());
    EXPECT_TRUE(SentEvents().empty()) << "dropped events are not sent later";

    Analytics()->Level_Start(1);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"Level_Start_1"});
    EXPECT_EQ(AnalyticsClient().RunningChecks(), 0u) << "a ready client needs no check";
}

TEST_F(Analytics_MediatorTest, AFailedCheckLogsTheStatusAndTheNextEventTriesAgain) {
    // The event folder sits under a plain file, so it can never be made.
    const std::filesystem::path blocker = dataDir / "blocker";
    std::ofstream(blocker) << "x";
    AnalyticsClient().SetEventFolder((blocker / "events").string());
    ExpectError("#Tegrin Could not resolve all analytics dependencies: UnavailableMissing");
    OpenScene();
    RunFrames(1);
    AnalyticsClient().WaitForPendingChecks();
    EXPECT_EQ(ErrorCount("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(Analytics()->IsAnalyticsReadyToUse());

    // Once the folder can be made, the check started by the next (dropped) event succeeds.
    AnalyticsClient().SetEventFolder((dataDir / "events").string());
    Analytics()->Level_Fail(2);
    AnalyticsClient().WaitForPendingChecks();
    EXPECT_TRUE(Analytics()->IsAnalyticsReadyToUse());
    Analytics()->Level_Fail(2);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"Level_Fail_2"});
}

TEST_F(Analytics_MediatorTest, ACheckThatOutlivesTheMediatorIsHarmless) {
    OpenScene();
    Analytics()->InitializeAnalytics();
    dw::Object::DestroyImmediate(Analytics()->gameObject());
    AnalyticsClient().WaitForPendingChecks();  // under the sanitizers a write to the gone mediator fails
    EXPECT_EQ(Analytics(), nullptr);
}

TEST_F(Analytics_MediatorTest, StartUpWithBothServiceManagersLogsNoError) {
    OpenScene();
    RunSeconds(5.0);
    AnalyticsClient().WaitForPendingChecks();
    EXPECT_TRUE(Analytics()->IsAnalyticsReadyToUse());
    EXPECT_TRUE(Ads()->IsInterstitialLoaded());
    EXPECT_TRUE(Ads()->IsRewardedAdLoaded());
    EXPECT_EQ(log->Count(dw::LogLevel::Warning), 0);
    // The fixture fails the test on any error line.
}

}  // namespace
}  // namespace Velmora::Dentwork::Manager
