#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/core/EngineModule.h"

namespace dw {

class Engine;
class HouseAdProvider;

/// The advertising module: owns the provider (the house provider unless replaced) and the queue
/// through which every advertisement event reaches the main thread. Its frame step (step 1, before
/// input and UI) first advances the provider, then raises the events queued before this frame;
/// events queued later (by the handlers, by a click on the overlay, by a provider thread) wait for
/// the next frame, so no event is ever raised inside a call or another event's handler.
class AdsModule : public EngineModule {
public:
    explicit AdsModule(Engine& engine);
    ~AdsModule() override;
    AdsModule(const AdsModule&) = delete;
    AdsModule& operator=(const AdsModule&) = delete;

    /// The running engine's ads module, or null.
    static AdsModule* Current();

    /// Queues `event` to run on the main thread at the next frame step. Safe from any thread.
    void Post(std::function<void()> event);
    /// Events queued and not yet raised.
    size_t PendingEvents() const;

    /// The provider in use.
    AdProvider& provider() { return *provider_; }
    /// The house provider when it is the one in use, else null.
    HouseAdProvider* houseProvider();
    /// Replaces the provider (a null one restores the house provider); the old one is shut down.
    void UseProvider(std::unique_ptr<AdProvider> provider);

    /// Records initialisation with `appId` and queues `onComplete`.
    void Initialize(const std::string& appId, std::function<void()> onComplete);
    /// True once Initialize ran.
    bool initialized() const { return initialized_; }
    /// The app id given to Initialize.
    const std::string& appId() const { return appId_; }
    /// The configuration applied to every request.
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    /// Replaces the request configuration.
    void SetRequestConfiguration(const RequestConfiguration& configuration) {
        requestConfiguration_ = configuration;
    }

    void BeginFrame() override;
    void Shutdown() override;

private:
    struct Queued {
        uint64_t frame;
        std::function<void()> event;
    };

    std::unique_ptr<AdProvider> provider_;
    mutable std::mutex queueMutex_;
    std::vector<Queued> queue_;
    std::atomic<uint64_t> frame_{0};
    bool initialized_ = false;
    bool shutDown_ = false;
    std::string appId_;
    RequestConfiguration requestConfiguration_;
};

}  // namespace dw
