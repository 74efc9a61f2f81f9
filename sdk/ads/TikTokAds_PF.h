/*
 * Declares an IAdsBridge implementation that is also a persistent singleton, so it can stand
 * wherever the interface is expected even though its operations only throw. The singleton is
 * claimed in Awake and given up through the base class in OnDestroy.
 */
#pragma once
// Placeholder Douyin implementation kept for a second publisher build: every operation throws
// std::logic_error. The game never selects it.
#include <string>

#include "engine/core/Singleton.h"
#include "sdk/ads/IAdsBridge.h"

class TikTokAds_PF : public eng::PersistentSingleton<TikTokAds_PF>, public IAdsBridge {
public:
    std::string interstitialId;
    std::string videoAdId;
    int screenWidth = 0;
    int screenHeight = 0;

    void Awake() override;
    void OnDestroy() override;

    void ShowAppOpen(AdKeys key) override;
    void ShowInterstitial(AdKeys key, std::optional<std::string> point_name = std::nullopt) override;
    // Throws without running action or failed, so a caller has no callback to wait for.
    void ShowReward(AdKeys key, RewardAction action, FailedAction failed,
                    std::optional<std::string> point_name = std::nullopt) override;
    void ShowBanner(AdKeys key) override;
    void HideBanner(AdKeys key) override;
    void HideAllBanner() override;
    void ShowCustomAd(AdKeys key) override;
    void HideCustomAd(AdKeys key) override;
    void HideAllCustomAd() override;
};
