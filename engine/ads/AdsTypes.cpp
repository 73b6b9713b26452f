/*
 * Gives Engine a factory, placed by the ads order constant, that builds the AdsModule for an
 * engine.
 */
#include "engine/ads/AdsTypes.h"

#include <memory>

#include "engine/ads/AdsModule.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformEvents.h"

namespace dw {

void RegisterAds() {
    Engine::RegisterModule(ModuleOrder::kAds,
                           [](Engine& engine) { return std::make_unique<AdsModule>(engine); });
}

}  // namespace dw
