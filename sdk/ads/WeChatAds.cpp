/*
 * Looks up the configured ad unit for a key, asks HostAdService to show it, and settles a rewarded
 * video when the host's close or error message arrives. ShowReward stores both callbacks and
 * raises isWaiting; either message handler lowers it and passes the callbacks on. A message that
 * arrives while nothing is waiting is only logged, so a request is settled at most once.
 */
#include "sdk/ads/WeChatAds.h"

#include <stdexcept>

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdKeys.h"
#include "sdk/ads/HostAdService.h"

void WeChatAds::Awake() {
    if (!ClaimSingleton()) return;
    eng::RegisterMessageHandler(this, HostAdService::kRewardClose,
                                [this](const std::string& isEnded) { OnRewardClose(isEnded); });
    eng::RegisterMessageHandler(this, HostAdService::kRewardError,
                                [this](const std::string& error) { OnRewardError(error); });
}

void WeChatAds::Start() {
    IsInitd = false;
}

void WeChatAds::OnDestroy() {
    eng::UnregisterMessageHandlers(this);
    PersistentSingleton::OnDestroy();
}

void WeChatAds::ShowAppOpen(AdKeys) {
    throw std::logic_error("WeChatAds.ShowAppOpen is not implemented");
}

void WeChatAds::ShowInterstitial(AdKeys key, std::optional<std::string>) {
    // The first item with the key is used. A key without one ends in a warning only, since an
    // interstitial request carries no callback to notify.
    for (const AdInterstitialItem& item : intersts)
        if (item.key == key) {
            HostAdService::ShowInterstitial(kHostClass, item.adId, gameObject()->name());
            return;
        }
    eng::Log::Warningf("WeChatAds: no interstitial configured for {0}", AdKeyName(key));
}

void WeChatAds::ShowReward(AdKeys key, RewardAction action, FailedAction failed, std::optional<std::string>) {
    rewardSuccess = std::move(action);
    rewardFaild = std::move(failed);
    const AdRwardItem* unit = nullptr;
    // The loop runs to the end, so with duplicate keys the last item wins, unlike the interstitial
    // lookup.
    for (const AdRwardItem& item : rewards)
        if (item.key == key) unit = &item;
    if (!unit) eng::Log::Errorf("WeChatAds: no rewarded video configured for {0}", AdKeyName(key));
    // The null test comes first, so unit is dereferenced only after a match. A missing unit and a
    // refused request share the same failure path.
    if (!unit || !HostAdService::ShowRewardedVideo(kHostClass, unit->adId, gameObject()->name())) {
        isWaiting = false;
        HostAdService::Fail(rewardSuccess, rewardFaild, HostAdService::kNoAdTip);
        return;
    }
    isWaiting = true;
}

void WeChatAds::OnRewardClose(const std::string& isEnded) {
    if (!isWaiting) {
        eng::Log::Warning("微信激励视频关闭, 但没有等待中的广告");
        return;
    }
    isWaiting = false;
    HostAdService::Close(rewardSuccess, rewardFaild, isEnded);
}

void WeChatAds::OnRewardError(const std::string& error) {
    eng::Log::Warningf("微信激励视频失败: {0}", error);
    if (!isWaiting) return;
    // Lowered before the hand-over, so a retry started from the failure callback stays marked as
    // waiting.
    isWaiting = false;
    HostAdService::Fail(rewardSuccess, rewardFaild, HostAdService::kNoAdTip);
}

void WeChatAds::ShowBanner(AdKeys) {}
void WeChatAds::HideBanner(AdKeys) {}
void WeChatAds::HideAllBanner() {}
void WeChatAds::ShowCustomAd(AdKeys) {}
void WeChatAds::HideCustomAd(AdKeys) {}
void WeChatAds::HideAllCustomAd() {}
