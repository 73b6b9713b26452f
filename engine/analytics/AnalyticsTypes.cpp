/*
 * Registers a factory lambda with the engine under the analytics order value; the module is built
 * only when that lambda runs.
 */
#include "engine/analytics/AnalyticsTypes.h"

#include <memory>

#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformEvents.h"

namespace dw {

void RegisterAnalytics() {
    Engine::RegisterModule(ModuleOrder::kAnalytics,
                           [](Engine&) { return std::make_unique<AnalyticsModule>(); });
}

}  // namespace dw
