#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"
#include "engine/analytics/DependencyStatus.h"

namespace dw {

/// The analytics client: an asynchronous dependency check and events logged by name. Main thread
/// only (the check's callback excepted); needs a running engine (its analytics module).
class AnalyticsClient {
public:
    /// Checks (and where possible fixes) the client's dependencies on a worker thread;
    /// `onComplete` runs on that thread with the status (Available on success).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    /// Logs an event without parameters; see AnalyticsModule::LogEvent.
    static bool LogEvent(const std::string& name);
    /// Logs an event with parameters.
    static bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    /// True when `name` is a valid event name (letters, digits, underscores; starts with a
    /// letter; at most 40 characters).
    static bool IsValidEventName(const std::string& name);
};

}  // namespace dw
