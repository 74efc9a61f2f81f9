#pragma once
// The WeChat mini-game host's adverts, configured on the scene object with one item per ad unit.
//
// The host's ad service is a native class reached through the bridge (`kHostClass`); it answers
// with OnRewardedVideoClose ("1" watched to the end, "0" closed early) and OnRewardedVideoError
// to this component's object. A request for a key with no configured unit fails with a tip.
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "sdk/ads/IAdsBridge.h"

struct AdRwardItem {
    std::string desc = "激励视频";
    AdKeys key = AdKeys::key1;
    std::string adId;
    bool isFirst = true;
};

struct AdInterstitialItem {
    std::string desc = "插屏";
    AdKeys key = AdKeys::key1;
    std::string adId;
    bool preload = false;
};

struct AdCustomItem {
    std::string desc;
    AdKeys key = AdKeys::key1;
    std::string adId;
    int interval = 60;  // seconds
    bool preload = true;
    float xRatio = 0;  // position and width as fractions of the screen
    float yRatio = 0;
    float widthRatio = 0;
};

struct AdBannerItem {
    std::string desc = "Banner";
    AdKeys key = AdKeys::key1;
    std::string adId;
    int interval = 60;  // seconds
    bool isAutoFit = true;
    bool isTop = false;
    float xRatio = 0;
    float widthRatio = 0;
};

class WeChatAds : public eng::PersistentSingleton<WeChatAds>, public IAdsBridge {
public:
    static constexpr const char* kHostClass = "wx";

    std::string appId;
    std::vector<AdRwardItem> rewards;
    std::vector<AdInterstitialItem> intersts;
    std::vector<AdCustomItem> customs;
    std::vector<AdBannerItem> banners;
    int screenWidth = 1;
    int screenHeight = 1;

    bool isWaiting = false;
    bool IsInitd = false;
    IAdsBridge::RewardAction rewardSuccess;
    IAdsBridge::FailedAction rewardFaild;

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
};
