#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"
#include "engine/analytics/DependencyStatus.h"
#include "engine/core/EngineModule.h"

namespace dw {

/// The analytics client's state in the running engine: the event file and the dependency checks
/// running on worker threads. Events are appended to the event file as JSON lines, one object per
/// event: {"name":…, "parameters":{…}, "timestamp": wall-clock milliseconds since the epoch,
/// "sessionTime": unscaled game seconds}. The public calls are for the main thread; only the
/// check's completion callback runs elsewhere.
class AnalyticsModule : public EngineModule {
public:
    /// The file name of the event log in the data folder.
    static constexpr const char* kEventFileName = "analytics_events.jsonl";
    /// The longest valid event or parameter name.
    static constexpr size_t kMaxNameLength = 40;

    AnalyticsModule();
    ~AnalyticsModule() override;
    AnalyticsModule(const AnalyticsModule&) = delete;
    AnalyticsModule& operator=(const AnalyticsModule&) = delete;

    /// The running engine's analytics module, or null.
    static AnalyticsModule* Current();

    /// True for a valid event or parameter name: letters, digits and underscores, starting with a
    /// letter, at most kMaxNameLength characters.
    static bool IsValidName(const std::string& name);

    /// Checks on a worker thread that the event file can be written, creating the data folder
    /// when missing; `onComplete` runs on that worker thread with the status. It may run at any
    /// moment until the engine shuts down, so it should only set state that outlives the caller
    /// (an atomic flag). Several checks may run at once.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    /// Waits until every started check has completed (shutdown, tests).
    void WaitForPendingChecks();
    /// Checks started and not yet reaped.
    size_t RunningChecks() const;

    /// Appends one event to the event file. An invalid event or parameter name is refused with an
    /// error line and nothing is written; a file error is logged. Returns whether it was written.
    bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    /// The folder of the event file: the persistent data folder unless set.
    std::string eventFolder();
    /// Points the event file at another folder (tests, tools).
    void SetEventFolder(std::string folder);
    /// The full path of the event file.
    std::string EventFilePath();

    /// Joins the checks that have finished.
    void EndFrame() override;
    /// Waits for every check.
    void Shutdown() override;

private:
    struct Check {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    /// Joins finished checks (all of them when `all`).
    void Reap(bool all);

    std::vector<Check> checks_;
    mutable std::mutex checksMutex_;
    std::mutex fileMutex_;  // the workers open the same file
    std::string folder_;
};

}  // namespace dw
