#pragma once
// The Kuaishou mini-game host's adverts. While an advert is awaited the game stands still (time
// scale 0); it runs again when the advert closes, whatever the outcome.
//
// The host's ad service is a native class reached through the bridge (`kHostClass`); it answers
// with the messages OnRewardedVideoClose ("1" watched to the end, "0" closed early) and
// OnRewardedVideoError (the host's error text) to this component's object.
#include <string>

#include "engine/core/Singleton.h"
#include "sdk/ads/IAdsBridge.h"

class KuaiShouAds : public eng::PersistentSingleton<KuaiShouAds>, public IAdsBridge {
public:
    static constexpr const char* kHostClass = "ks";

    // Ad unit ids of the Kuaishou account (build settings).
    std::string rewardAdId;
    std::string interstitialAdId;

    KuaiShouAds();

    bool Waiting() const { return _waiting; }
    // Also sets the game's time scale: 0 while waiting, 1 when cleared.
    void SetWaiting(bool value);

    void Awake() override;
    void OnDestroy() override;

    void ShowAppOpen(AdKeys key) override;
    void ShowInterstitial(AdKeys key, std::optional<std::string> point_name = std::nullopt) override;
    void ShowReward(AdKeys key, RewardAction action, FailedAction failed,
                    std::optional<std::string> point_name = std::nullopt) override;
    void ShowBanner(AdKeys key) override;
    void HideBanner(AdKeys key) override;
    void HideAllBanner() override;
    void ShowCustomAd(AdKeys key) override;
    void HideCustomAd(AdKeys key) override;
    void HideAllCustomAd() override;

private:
    void OnRewardClose(const std::string& isEnded);
    void OnRewardError(const std::string& error);

    bool _waiting = false;
    RewardAction pendingAction_;
    FailedAction pendingFailed_;
};
