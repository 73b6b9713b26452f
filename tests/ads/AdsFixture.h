#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdsModule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Time.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {

/// What one advertisement object raised, in order, with the frame and thread of each event.
struct AdEventLog {
    std::vector<std::string> events;
    std::vector<uint64_t> frames;
    std::vector<std::thread::id> threads;

    void Add(const std::string& event) {
        events.push_back(event);
        frames.push_back(Time::frameCount());
        threads.push_back(std::this_thread::get_id());
    }
    /// Subscribes to every event of `ad`.
    void Watch(FullScreenAd& ad) {
        ad.OnAdLoaded.Subscribe([this] { Add("loaded"); });
        ad.OnAdFailedToLoad.Subscribe([this](const AdError& e) { Add("failedToLoad: " + e.message); });
        ad.OnAdOpening.Subscribe([this] { Add("opening"); });
        ad.OnAdClosed.Subscribe([this] { Add("closed"); });
        ad.OnAdFailedToShow.Subscribe([this](const AdError& e) { Add("failedToShow: " + e.message); });
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad)) {
            rewarded->OnUserEarnedReward.Subscribe([this](const AdReward& r) {
                Add("reward: " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
            });
        }
    }
};

/// A UI engine with the ads module and its house provider at short, known settings.
class AdsFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ads = AdsModule::Current();
        ASSERT_NE(ads, nullptr);
        house = ads->houseProvider();
        ASSERT_NE(house, nullptr);
        house->settings.latencySeconds = 0.5f;
        house->settings.countdownSeconds = 3.0f;
    }

    /// A new advertisement of `format` for `unitId` with its events logged into `log`.
    std::shared_ptr<FullScreenAd> MakeAd(AdFormat format, const std::string& unitId, AdEventLog& log) {
        std::shared_ptr<FullScreenAd> ad;
        if (format == AdFormat::Rewarded)
            ad = std::make_shared<RewardedAd>(unitId);
        else
            ad = std::make_shared<InterstitialAd>(unitId);
        log.Watch(*ad);
        return ad;
    }

    /// The screen point at the centre of `go`'s rectangle.
    static glm::vec2 CentreOf(GameObject* go) {
        auto corners = static_cast<RectTransform*>(go->transform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    AdsModule* ads = nullptr;
    HouseAdProvider* house = nullptr;
};

}  // namespace dw::test
