/*
 * Runs reward adverts on the host and freezes game time while one is awaited. ShowReward stores
 * the callbacks and starts the wait; the host's close or error message ends it and settles them.
 * The _waiting flag decides whether such a message belongs to a live request.
 */
#include "sdk/ads/KuaiShouAds.h"

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/HostAdService.h"

// The ids are copied once at construction, so later changes in AdSettings do not reach an existing
// object.
KuaiShouAds::KuaiShouAds()
    : rewardAdId(AdSettings::KuaiShouRewardAdId()),
      interstitialAdId(AdSettings::KuaiShouInterstitialAdId()) {}

void KuaiShouAds::SetWaiting(bool value) {
    _waiting = value;
    eng::Time::SetTimeScale(value ? 0.0f : 1.0f);
}

void KuaiShouAds::Awake() {
    // An instance that fails to claim the singleton registers no handlers and so does not react to
    // host messages.
    if (!ClaimSingleton()) return;
    eng::RegisterMessageHandler(this, HostAdService::kRewardClose,
                                [this](const std::string& isEnded) { OnRewardClose(isEnded); });
    eng::RegisterMessageHandler(this, HostAdService::kRewardError,
                                [this](const std::string& error) { OnRewardError(error); });
}

void KuaiShouAds::OnDestroy() {
    eng::UnregisterMessageHandlers(this);
    // The game must not stay frozen because the object waiting for the host went away.
    if (_waiting) SetWaiting(false);
    PersistentSingleton::OnDestroy();
}

void KuaiShouAds::ShowAppOpen(AdKeys) {}

void KuaiShouAds::ShowInterstitial(AdKeys, std::optional<std::string>) {
    eng::Log::Info("快手Show插屏广告");
    // The result is not used: an interstitial has no callbacks and does not pause the game.
    HostAdService::ShowInterstitial(kHostClass, interstitialAdId, gameObject()->name());
}

void KuaiShouAds::ShowReward(AdKeys, RewardAction action, FailedAction failed, std::optional<std::string>) {
    eng::Log::Info("快手ShowRewardAd");
    // One request at a time: a newer one replaces the callbacks of the one still playing.
    pendingAction_ = std::move(action);
    pendingFailed_ = std::move(failed);
    if (!HostAdService::ShowRewardedVideo(kHostClass, rewardAdId, gameObject()->name())) {
        // An earlier request may still hold the game frozen. Its callbacks were just replaced, so
        // the freeze is lifted before the failure is reported.
        if (_waiting) SetWaiting(false);
        HostAdService::Fail(pendingAction_, pendingFailed_, HostAdService::kNoAdTip);
        return;
    }
    SetWaiting(true);
}

void KuaiShouAds::OnRewardClose(const std::string& isEnded) {
    // A late or repeated close message ends here, so one request cannot pay out twice.
    if (!_waiting) {
        eng::Log::Warning("快手激励视频关闭, 但没有等待中的广告");
        return;
    }
    // Must come before Close: the reward may start another advert, which sets waiting again, and
    // clearing it afterwards would unfreeze the game during that advert.
    SetWaiting(false);
    HostAdService::Close(pendingAction_, pendingFailed_, isEnded);
}

void KuaiShouAds::OnRewardError(const std::string& error) {
    eng::Log::Warningf("快手激励视频失败: {0}", error);
    if (!_waiting) return;
    SetWaiting(false);
    // The host's error text goes to the log only; the player gets the fixed tip. As in
    // OnRewardClose, waiting is cleared first so that the callback can start a new request.
    HostAdService::Fail(pendingAction_, pendingFailed_, HostAdService::kNoAdTip);
}

void KuaiShouAds::ShowBanner(AdKeys) {}
void KuaiShouAds::HideBanner(AdKeys) {}
void KuaiShouAds::HideAllBanner() {}
void KuaiShouAds::ShowCustomAd(AdKeys) {}
void KuaiShouAds::HideCustomAd(AdKeys) {}
void KuaiShouAds::HideAllCustomAd() {}
