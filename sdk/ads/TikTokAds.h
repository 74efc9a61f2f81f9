#pragma once
// The Douyin mini-game host's adverts. `gameName` (0 or 1, scene content) picks the pair of ad
// unit ids at start-up; other values leave both empty and requests then fail with a tip.
//
// The host's ad service is a native class reached through the bridge (`kHostClass`); it answers
// with OnRewardedVideoClose ("1" watched to the end, "0" closed early) and OnRewardedVideoError
// to this component's object.
#include <string>

#include "engine/core/Singleton.h"
#include "sdk/ads/IAdsBridge.h"

class TikTokAds : public eng::PersistentSingleton<TikTokAds>, public IAdsBridge {
public:
    static constexpr const char* kHostClass = "tt";

    int gameName = 0;
    std::string interstitialId;  // empty until start-up
    std::string videoAdId;       // empty until start-up
    int screenWidth = 0;
    int screenHeight = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Not supported: throws std::logic_error.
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

    bool waiting_ = false;
    RewardAction pendingAction_;
    FailedAction pendingFailed_;
};
