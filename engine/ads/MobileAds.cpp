/*
 * Forwards each static call to the running engine's AdsModule and keeps no state of its own. Calls
 * that change something log an error when there is no module, while the queries stay silent and
 * return a default.
 */
#include "engine/ads/MobileAds.h"

#include <utility>

#include "engine/ads/AdsModule.h"
#include "engine/core/Debug.h"

namespace dw {

namespace {

AdsModule* ModuleFor(const char* operation) {
    AdsModule* module = AdsModule::Current();
    if (!module)
        Debug::LogError(std::string("Ads: MobileAds::") + operation + " without a running engine");
    return module;
}

}  // namespace

// Without a module onComplete is dropped and never runs.
void MobileAds::Initialize(const std::string& appId, std::function<void()> onComplete) {
    if (AdsModule* module = ModuleFor("Initialize"))
        module->Initialize(appId, std::move(onComplete));
}

bool MobileAds::IsInitialized() {
    AdsModule* module = AdsModule::Current();
    return module && module->initialized();
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    if (AdsModule* module = ModuleFor("SetRequestConfiguration"))
        module->SetRequestConfiguration(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    // Looked up directly and not through ModuleFor, so asking without an engine logs no error.
    AdsModule* module = AdsModule::Current();
    return module ? module->requestConfiguration() : RequestConfiguration{};
}

}  // namespace dw
