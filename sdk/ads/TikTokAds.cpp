/*
 * Plays interstitials and rewarded videos through HostAdService and matches the host's later close
 * or error message to the one pending request. ShowReward stores both callbacks and sets waiting_
 * once the request is accepted; the message handlers clear that flag before they hand the
 * callbacks on. Start picks the ad unit ids from gameName, so gameName must be set before it runs.
 */
#include "sdk/ads/TikTokAds.h"

#include <stdexcept>

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/HostAdService.h"

void TikTokAds::Awake() {
    // A component that does not get the singleton claim registers no handlers, so it answers no
    // host messages.
    if (!ClaimSingleton()) return;
    eng::RegisterMessageHandler(this, HostAdService::kRewardClose,
                                [this](const std::string& isEnded) { OnRewardClose(isEnded); });
    eng::RegisterMessageHandler(this, HostAdService::kRewardError,
                                [this](const std::string& error) { OnRewardError(error); });
}

void TikTokAds::Start() {
    // Each title has its own pair of ad units; an unknown title has none.
    interstitialId = AdSettings::TikTokInterstitialId(gameName);
    videoAdId = AdSettings::TikTokVideoAdId(gameName);
    if (videoAdId.empty()) eng::Log::Errorf("TikTokAds: no ad units for gameName {0}", gameName);
}

void TikTokAds::OnDestroy() {
    eng::UnregisterMessageHandlers(this);
    PersistentSingleton::OnDestroy();
}

void TikTokAds::ShowAppOpen(AdKeys) {
    throw std::logic_error("TikTokAds.ShowAppOpen is not implemented");
}

void TikTokAds::ShowInterstitial(AdKeys, std::optional<std::string>) {
    HostAdService::ShowInterstitial(kHostClass, interstitialId, gameObject()->name());
}

void TikTokAds::ShowReward(AdKeys, RewardAction action, FailedAction failed, std::optional<std::string>) {
    eng::Log::Info("显示激励广告");
    pendingAction_ = std::move(action);
    pendingFailed_ = std::move(failed);
    if (!HostAdService::ShowRewardedVideo(kHostClass, videoAdId, gameObject()->name())) {
        // Clears a flag left by an earlier request, whose callbacks were just replaced, so a late
        // message for that request is ignored.
        waiting_ = false;
        HostAdService::Fail(pendingAction_, pendingFailed_, HostAdService::kNoAdTip);
        return;
    }
    waiting_ = true;
}

void TikTokAds::OnRewardClose(const std::string& isEnded) {
    // A close message that follows an error finds the flag cleared, so one request is not settled
    // twice.
    if (!waiting_) {
        eng::Log::Warning("抖音激励视频关闭, 但没有等待中的广告");
        return;
    }
    // Cleared before the hand-over, so a new request made during it keeps the flag it sets.
    waiting_ = false;
    HostAdService::Close(pendingAction_, pendingFailed_, isEnded);
}

void TikTokAds::OnRewardError(const std::string& error) {
    eng::Log::Warningf("抖音激励视频失败: {0}", error);
    if (!waiting_) return;
    waiting_ = false;
    HostAdService::Fail(pendingAction_, pendingFailed_, HostAdService::kNoAdTip);
}

void TikTokAds::ShowBanner(AdKeys) {}
void TikTokAds::HideBanner(AdKeys) {}
void TikTokAds::HideAllBanner() {}
void TikTokAds::ShowCustomAd(AdKeys) {}
void TikTokAds::HideCustomAd(AdKeys) {}
void TikTokAds::HideAllCustomAd() {}
