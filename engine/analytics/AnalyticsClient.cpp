/*
 * Passes calls on to the running engine's AnalyticsModule, which does the checking and writing.
 * Without a module, the calls that need one log an error and do nothing more.
 */
#include "engine/analytics/AnalyticsClient.h"

#include <utility>

#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Debug.h"

namespace dw {

namespace {

AnalyticsModule* ModuleFor(const char* operation) {
    AnalyticsModule* module = AnalyticsModule::Current();
    if (!module)
        Debug::LogError(std::string("Analytics: ") + operation + " without a running engine");
    return module;
}

}  // namespace

// Without a module onComplete never runs, so a caller must not wait for it.
void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    if (AnalyticsModule* module = ModuleFor("CheckAndFixDependenciesAsync"))
        module->CheckAndFixDependenciesAsync(std::move(onComplete));
}

bool AnalyticsClient::LogEvent(const std::string& name) {
    return LogEvent(name, {});
}

bool AnalyticsClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsModule* module = ModuleFor("LogEvent");
    // False means either no module or an event the module did not write.
    return module && module->LogEvent(name, parameters);
}

bool AnalyticsClient::IsValidEventName(const std::string& name) {
    // A static check of the text alone, so it works without an engine.
    return AnalyticsModule::IsValidName(name);
}

}  // namespace dw
