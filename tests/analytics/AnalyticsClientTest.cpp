/*
 * Tests event logging from the name rule to the file on disk. LogEvent appends each accepted event
 * as one line of JSON to a file in the module's event folder, and the tests read that file back.
 * The dependency check runs on worker threads and reports through a callback, so Check waits for
 * the module before it hands back a result. Unusable folders show how both the check and LogEvent
 * report failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

class AnalyticsClientTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        analytics = AnalyticsModule::Current();
        ASSERT_NE(analytics, nullptr);
    }

    // Parses each line on its own, so a half-written or malformed line throws and fails the test.
    // A missing file gives an empty list.
    std::vector<nlohmann::json> ReadLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(analytics->EventFilePath());
        std::string line;
        while (std::getline(in, line))
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    /// Runs one check and waits for it; returns the status and the thread it reported on.
    std::pair<DependencyStatus, std::thread::id> Check() {
        std::atomic<bool> reported{false};
        // Starts as unavailable, so a callback that never came cannot pass for Available.
        DependencyStatus status = DependencyStatus::UnavailableOther;
        std::thread::id reportedOn;
        AnalyticsClient::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            status = s;
            reportedOn = std::this_thread::get_id();
            // Set last, so the two plain variables are already written when another thread sees
            // the flag.
            reported = true;
        });
        // Must come before the return: the callback writes to this function's locals by reference.
        analytics->WaitForPendingChecks();
        EXPECT_TRUE(reported.load());
        return {status, reportedOn};
    }

    AnalyticsModule* analytics = nullptr;
};

TEST_F(AnalyticsClientTest, EventNamesFollowTheDocumentedRule) {
    // The rows pin the rule down: 1 to 40 characters, a letter first, then ASCII letters, digits
    // or underscores. The last row gives its length, 11, so the string keeps its zero byte; a
    // check that stopped there would see just Level and accept it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Level_Start_3", true},
        {"Rewareded_Click_Skip_Level_12", true},
        {"Selected_Vehicle_Big_Red_Truck", true},
        {"a", true},
        {std::string(40, 'x'), true},
        {std::string(41, 'x'), false},
        {"", false},
        {"3_Level", false},
        {"_Level", false},
        {"Selected_Vehicle_Big Red", false},
        {"Level-Start", false},
        {"Caf\xC3\xA9", false},
        {std::string("Level\0Start", 11), false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(AnalyticsClient::IsValidEventName(name), valid) << "\"" << name << "\"";
}

TEST_F(AnalyticsClientTest, TheDependencyCheckReportsFromAWorkerThreadAndMakesAMissingFolder) {
    // Two levels are missing, so the check has to create the parent as well.
    const auto folder = dataDir / "not" / "yet";
    analytics->SetEventFolder(folder.string());
    auto [status, thread] = Check();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // The game's pattern: several checks at once, the callbacks only set an atomic flag.
    std::atomic<bool> ready{false};
    for (int i = 0; i < 4; ++i)
        AnalyticsClient::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            if (s == DependencyStatus::Available)
                ready.store(true);
        });
    analytics->WaitForPendingChecks();
    EXPECT_TRUE(ready.load());
    EXPECT_EQ(analytics->RunningChecks(), 0u);
}

TEST_F(AnalyticsClientTest, EventsAreAppendedAsJsonLines) {
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    RunSeconds(0.5);
    EXPECT_TRUE(AnalyticsClient::LogEvent("Level_Start_12"));
    // No frame runs between the two accepted LogEvent calls, so one reading of the session time
    // fits both lines.
    const double sessionTime = Time::unscaledTime();
    EXPECT_TRUE(AnalyticsClient::LogEvent(
        "Level_Complete",
        {{"level", 12}, {"cash", 250.5}, {"vehicle", "Big Red Truck"}, {"odd", "bad \xFF byte"}}));
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    ExpectError("refused and not sent");
    EXPECT_FALSE(AnalyticsClient::LogEvent("Selected_Vehicle_Big Red"));
    // The event name is valid here; one bad parameter name is enough to refuse the whole event.
    EXPECT_FALSE(AnalyticsClient::LogEvent("Level_Fail", {{"bad name", 1}}));
    EXPECT_EQ(ErrorCount("refused and not sent"), 2);

    EXPECT_EQ(std::filesystem::path(analytics->EventFilePath()).parent_path(), dataDir);
    const auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 2u) << "refused events are not written";
    EXPECT_EQ(lines[0]["name"], "Level_Start_12");
    EXPECT_TRUE(lines[0]["parameters"].is_object());
    EXPECT_TRUE(lines[0]["parameters"].empty());
    for (const auto& line : lines) {
        EXPECT_GE(line["timestamp"].get<int64_t>(), before);
        EXPECT_LE(line["timestamp"].get<int64_t>(), after);
        EXPECT_DOUBLE_EQ(line["sessionTime"].get<double>(), sessionTime);
    }
    EXPECT_EQ(lines[1]["name"], "Level_Complete");
    EXPECT_EQ(lines[1]["parameters"]["level"], 12);
    EXPECT_DOUBLE_EQ(lines[1]["parameters"]["cash"].get<double>(), 250.5);
    EXPECT_EQ(lines[1]["parameters"]["vehicle"], "Big Red Truck");
    // The byte FF cannot occur in UTF-8, so EF BF BD, the encoding of the replacement character
    // U+FFFD, takes its place.
    EXPECT_EQ(lines[1]["parameters"]["odd"], "bad \xEF\xBF\xBD byte") << "invalid UTF-8 is replaced";
}

TEST_F(AnalyticsClientTest, AnUnwritableFolderIsReportedAndLoggedWithoutACrash) {
    // Paths that stay unwritable even for a superuser: a folder below a plain file, and an event
    // file name taken by a folder.
    std::ofstream(dataDir / "plainfile") << "x";
    std::filesystem::create_directories(dataDir / "taken" / AnalyticsModule::kEventFileName);
    // Below a plain file no folder can be made, which is reported as missing. The second folder
    // exists but its event file cannot be opened for writing, which is reported as a permission
    // problem.
    const std::vector<std::pair<std::filesystem::path, DependencyStatus>> cases = {
        {dataDir / "plainfile" / "sub", DependencyStatus::UnavailableMissing},
        {dataDir / "taken", DependencyStatus::UnavailablePermission},
    };
    ExpectError("could not be written");
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(folder.string());
        analytics->SetEventFolder(folder.string());
        EXPECT_EQ(Check().first, expected);
        // The count runs on across the rows, so each row compares with the count just before its
        // own LogEvent.
        const int errorsBefore = ErrorCount("could not be written");
        EXPECT_FALSE(AnalyticsClient::LogEvent("Level_Start_1"));
        EXPECT_EQ(ErrorCount("could not be written"), errorsBefore + 1);
    }
}

}  // namespace
}  // namespace dw::test
