#pragma once
// What every advert host offers the game. One implementation per host; `AdsBridge` picks one.
//
// The reward contract every caller relies on: `action` runs at most once per request and only
// after the player watched the advert to its end; a cancelled or failed request never runs it.
// `failed` (may be empty) gets a text the caller shows unchanged as a tip. A caller keeps no
// state while it waits: a request is fire-and-forget.
#include <functional>
#include <optional>
#include <string>

class IAdsBridge {
public:
    // Ad slot keys; a key selects one configured ad unit of an implementation.
    enum class AdKeys { key1 = 0, key2, key3, key4, key5, key6, key7, key8, key9, key10 };

    using RewardAction = std::function<void()>;
    using FailedAction = std::function<void(const std::string& error)>;

    virtual ~IAdsBridge();

    virtual void ShowAppOpen(AdKeys key) = 0;
    virtual void ShowInterstitial(AdKeys key, std::optional<std::string> point_name = std::nullopt) = 0;
    virtual void ShowReward(AdKeys key, RewardAction action, FailedAction failed,
                            std::optional<std::string> point_name = std::nullopt) = 0;
    virtual void ShowBanner(AdKeys key) = 0;
    virtual void HideBanner(AdKeys key) = 0;
    virtual void HideAllBanner() = 0;
    virtual void ShowCustomAd(AdKeys key) = 0;
    virtual void HideCustomAd(AdKeys key) = 0;
    virtual void HideAllCustomAd() = 0;
};

// The slot keys as the game names them (`IAdsBridge::AdKeys::key1` is `AdKeys::key1`).
using AdKeys = IAdsBridge::AdKeys;
