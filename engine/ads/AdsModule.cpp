/*
 * Carries advertisement events from providers to the main thread through a locked queue. Post
 * stamps each event with the current frame number, and BeginFrame raises the number, ticks the
 * provider and runs the events with an older stamp.
 */
#include "engine/ads/AdsModule.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/ads/HouseAdProvider.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace dw {

AdsModule::AdsModule(Engine&) : provider_(std::make_unique<HouseAdProvider>(*this)) {}

AdsModule::~AdsModule() = default;

AdsModule* AdsModule::Current() {
    return Engine::Exists() ? Engine::Current().GetModule<AdsModule>() : nullptr;
}

void AdsModule::Post(std::function<void()> event) {
    std::lock_guard lock(queueMutex_);
    // Checked under the lock that Shutdown takes to set it, so no event can slip into the queue
    // after it was cleared.
    if (shutDown_)
        return;
    queue_.push_back({frame_.load(), std::move(event)});
}

size_t AdsModule::PendingEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

HouseAdProvider* AdsModule::houseProvider() {
    return dynamic_cast<HouseAdProvider*>(provider_.get());
}

void AdsModule::UseProvider(std::unique_ptr<AdProvider> provider) {
    provider_->Shutdown();
    provider_ = provider ? std::move(provider) : std::make_unique<HouseAdProvider>(*this);
}

void AdsModule::Initialize(const std::string& appId, std::function<void()> onComplete) {
    if (appId.empty())
        Debug::LogWarning("Ads: initialised without an app id; a phone build must supply one");
    initialized_ = true;
    appId_ = appId;
    provider_->Initialize(appId);
    if (onComplete)
        Post(std::move(onComplete));
}

void AdsModule::BeginFrame() {
    const uint64_t frame = ++frame_;
    provider_->Tick(Time::unscaledDeltaTime());

    // Only what was queued before this frame is raised now; the handlers' own reports stay queued.
    std::vector<Queued> due;
    {
        std::lock_guard lock(queueMutex_);
        // The stable partition keeps events in posting order. In frame 7, those stamped 6 are
        // raised, while one posted by the provider's Tick just above is stamped 7 and waits for
        // frame 8.
        auto firstLater = std::stable_partition(queue_.begin(), queue_.end(),
                                                [frame](const Queued& q) { return q.frame < frame; });
        due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(firstLater));
        queue_.erase(queue_.begin(), firstLater);
    }
    // The handlers run with the lock released, because a handler that calls Post takes the same
    // non-recursive mutex.
    for (Queued& q : due)
        q.event();
}

void AdsModule::Shutdown() {
    // The provider stops first, so anything it posts while stopping is cleared with the rest.
    provider_->Shutdown();
    std::lock_guard lock(queueMutex_);
    queue_.clear();
    shutDown_ = true;
}

}  // namespace dw
