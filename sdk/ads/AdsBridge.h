#pragma once
// The one entry for adverts. Views call `AdsBridge::instance()` and one of its operations; each
// forwards to the chosen host implementation (`ads`) and does nothing when there is none, except
// ShowReward, which without an implementation grants the reward at once.
//
// Choice: every read of the singleton looks at `ads`; while it is empty it takes `SDK::single()`
// (the Android path, also the desktop build's). No other implementation is ever chosen.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "sdk/ads/IAdsBridge.h"
#include "sdk/ads/RewardAdPoint.h"

class AdsBridge {
public:
    static AdsBridge& instance();

    // The chosen implementation, or null. It is a scene component, so it is held by handle.
    IAdsBridge* ads() const;

    void ShowAppOpen(AdKeys key);
    // Forwards the key alone: the point name is not passed on.
    void ShowInterstitial(AdKeys key, std::optional<std::string> point_name = std::nullopt);
    void ShowReward(AdKeys key, IAdsBridge::RewardAction action, IAdsBridge::FailedAction failed,
                    std::optional<std::string> point_name = std::nullopt);
    // The same with the reason named by its member.
    void ShowReward(AdKeys key, IAdsBridge::RewardAction action, IAdsBridge::FailedAction failed,
                    RewardAdPoint point);
    void ShowBanner(AdKeys key);
    void HideBanner(AdKeys key);
    void HideAllBanner();
    void ShowCustomAd(AdKeys key);
    void HideCustomAd(AdKeys key);
    void HideAllCustomAd();

    // Runs whenever an advert of the chosen implementation was watched to its end, before the
    // caller's reward (the publisher's attribution report listens here). One listener; empty clears.
    static void SetWatchedListener(std::function<void()> listener);
    // Rewards granted since start: the autoplay's count of adverts watched.
    static int RewardsGranted() { return rewardsGranted_; }

    // Forgets the chosen implementation (tests; the next read chooses again).
    static void ResetForTests();

private:
    AdsBridge() = default;
    void Choose();

    eng::Ref<eng::Component> ads_;
    std::function<void()> watched_;
    static inline int rewardsGranted_ = 0;
};
