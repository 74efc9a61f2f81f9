/*
 * Forwards each advert call to the chosen host and wraps reward callbacks on the way. On a watched
 * advert the order is the listener, the reward count, then the caller's reward.
 */
#include "sdk/ads/AdsBridge.h"

#include "engine/core/Log.h"
#include "sdk/ads/SDK.h"

AdsBridge& AdsBridge::instance() {
    static AdsBridge bridge;
    // Runs on every access, so a host that appears after the first call is still picked up.
    bridge.Choose();
    return bridge;
}

void AdsBridge::Choose() {
    if (!ads_) ads_ = SDK::single();
}

IAdsBridge* AdsBridge::ads() const {
    // A cross-cast from component to advert interface; it gives null for a component that does not
    // implement it, which callers treat as no host.
    return dynamic_cast<IAdsBridge*>(ads_.Get());
}

void AdsBridge::ShowAppOpen(AdKeys key) {
    if (auto* a = ads()) a->ShowAppOpen(key);
}

void AdsBridge::ShowInterstitial(AdKeys key, std::optional<std::string> /*point_name*/) {
    if (auto* a = ads()) a->ShowInterstitial(key);
}

void AdsBridge::ShowReward(AdKeys key, IAdsBridge::RewardAction action, IAdsBridge::FailedAction failed,
                           std::optional<std::string> point_name) {
    eng::Log::Info("ADS 广告入口");
    // The count is raised inside the callback, so requests that fail or are cancelled are not
    // counted.
    action = [inner = std::move(action)] {
        ++rewardsGranted_;
        if (inner) inner();
    };
    if (auto* a = ads()) {
        // The listener is copied into the request, so replacing it later does not affect an advert
        // already playing.
        if (watched_)
            action = [watched = watched_, action = std::move(action)] {
                watched();
                if (action) action();
            };
        a->ShowReward(key, std::move(action), std::move(failed), std::move(point_name));
        return;
    }
    eng::Log::Warning("ADS 广告入口为空!");
    // Without any advert host the reward is granted without an advert.
    action();
}

void AdsBridge::ShowReward(AdKeys key, IAdsBridge::RewardAction action, IAdsBridge::FailedAction failed,
                           RewardAdPoint point) {
    ShowReward(key, std::move(action), std::move(failed), RewardAdPointName(point));
}

void AdsBridge::ShowBanner(AdKeys key) {
    if (auto* a = ads()) a->ShowBanner(key);
}

void AdsBridge::HideBanner(AdKeys key) {
    if (auto* a = ads()) a->HideBanner(key);
}

void AdsBridge::HideAllBanner() {
    if (auto* a = ads()) a->HideAllBanner();
}

void AdsBridge::ShowCustomAd(AdKeys key) {
    if (auto* a = ads()) a->ShowCustomAd(key);
}

void AdsBridge::HideCustomAd(AdKeys key) {
    if (auto* a = ads()) a->HideCustomAd(key);
}

void AdsBridge::HideAllCustomAd() {
    if (auto* a = ads()) a->HideAllCustomAd();
}

void AdsBridge::SetWatchedListener(std::function<void()> listener) { instance().watched_ = std::move(listener); }

void AdsBridge::ResetForTests() {
    instance().ads_ = nullptr;
}
