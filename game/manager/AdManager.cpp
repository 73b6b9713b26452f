#include "game/manager/AdManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Manager {

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::InternalInit() {
    DENTWORK_PENDING("AdManager::InternalInit");
}

void AdManager::Start() {
    DENTWORK_PENDING("AdManager::Start");
}

void AdManager::ShowInterstitialAd() {
    DENTWORK_PENDING("AdManager::ShowInterstitialAd");
}

void AdManager::ShowRewardedAd() {
    DENTWORK_PENDING("AdManager::ShowRewardedAd");
}

bool AdManager::IsInterstitialLoaded() {
    return DENTWORK_PENDING("AdManager::IsInterstitialLoaded");
}

bool AdManager::IsRewardedAdLoaded() {
    return DENTWORK_PENDING("AdManager::IsRewardedAdLoaded");
}

void AdManager::SetRewardBooleanFalse() {
    DENTWORK_PENDING("AdManager::SetRewardBooleanFalse");
}

void AdManager::SetInterBooleanFalse() {
    DENTWORK_PENDING("AdManager::SetInterBooleanFalse");
}

void AdManager::Init() {
    DENTWORK_PENDING("AdManager::Init");
}

void AdManager::LoadAd() {
    DENTWORK_PENDING("AdManager::LoadAd");
}

void AdManager::LoadRewardedAd() {
    DENTWORK_PENDING("AdManager::LoadRewardedAd");
}

void AdManager::InitializeAndLoadAds() {
    DENTWORK_PENDING("AdManager::InitializeAndLoadAds");
}

dw::Routine AdManager::WaitAndLoadAd(float) {
    return DENTWORK_PENDING("AdManager::WaitAndLoadAd");
}

void AdManager::LoadInitAds() {
    DENTWORK_PENDING("AdManager::LoadInitAds");
}

void AdManager::ConfigTestDevices() {
    DENTWORK_PENDING("AdManager::ConfigTestDevices");
}

void AdManager::HandleOnAdLoaded() {
    DENTWORK_PENDING("AdManager::HandleOnAdLoaded");
}

void AdManager::HandleOnAdFailedToLoad(const dw::AdError&) {
    // Nothing to do: a failed interstitial load waits for the next show request.
}

void AdManager::HandleOnAdOpened() {
    DENTWORK_PENDING("AdManager::HandleOnAdOpened");
}

void AdManager::HandleOnAdClosed() {
    DENTWORK_PENDING("AdManager::HandleOnAdClosed");
}

void AdManager::HandleOnAdLeavingApplication() {
    // Nothing to do.
}

void AdManager::HandleRewardedAdLoaded() {
    DENTWORK_PENDING("AdManager::HandleRewardedAdLoaded");
}

void AdManager::HandleRewardedAdOpening() {
    DENTWORK_PENDING("AdManager::HandleRewardedAdOpening");
}

void AdManager::HandleRewardedAdFailedToShow(const dw::AdError&) {
    DENTWORK_PENDING("AdManager::HandleRewardedAdFailedToShow");
}

void AdManager::HandleUserEarnedReward(const dw::AdReward&) {
    DENTWORK_PENDING("AdManager::HandleUserEarnedReward");
}

void AdManager::HandleRewardedAdClosed() {
    DENTWORK_PENDING("AdManager::HandleRewardedAdClosed");
}

}  // namespace Velmora::Dentwork::Manager
