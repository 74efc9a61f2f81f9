#pragma once
// The mini-game hosts' advert service as the three host implementations reach it: a native class
// per host (`ks`, `tt`, `wx`) behind the bridge, with the methods
//   "showRewardedVideoAd"(adUnitId, receiver) and "showInterstitialAd"(adUnitId, receiver),
// each answering true when the advert is on its way. The outcome comes back later as a message
// to the object named `receiver`: kRewardClose with "1" (watched to the end) or "0" (closed early),
// or kRewardError with the host's error text.
#include <string>

#include "sdk/ads/IAdsBridge.h"

class HostAdService {
public:
    static constexpr const char* kShowReward = "showRewardedVideoAd";
    static constexpr const char* kShowInterstitial = "showInterstitialAd";
    static constexpr const char* kRewardClose = "OnRewardedVideoClose";
    static constexpr const char* kRewardError = "OnRewardedVideoError";

    // Tips a failed request hands to `failed`.
    static constexpr const char* kNoAdTip = "暂无广告，请稍后再试";
    static constexpr const char* kNotEndedTip = "完整观看视频才能获得奖励";

    // False (logged) when the host class is missing, the unit id is empty or the host refused.
    static bool ShowRewardedVideo(const std::string& hostClass, const std::string& adUnitId,
                                  const std::string& receiver);
    static bool ShowInterstitial(const std::string& hostClass, const std::string& adUnitId,
                                 const std::string& receiver);

    // Ends a pending request: both callbacks are taken out (so a callback may start the next
    // request), then the reward runs for "1" and `failed` gets kNotEndedTip otherwise.
    static void Close(IAdsBridge::RewardAction& action, IAdsBridge::FailedAction& failed,
                      const std::string& isEnded);
    // Ends a pending request with `tip` for `failed`; the reward never runs.
    static void Fail(IAdsBridge::RewardAction& action, IAdsBridge::FailedAction& failed,
                     const std::string& tip);
};
