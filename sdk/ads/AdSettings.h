#pragma once
// Advert unit ids are build settings, not code. Each id is read, first found wins, from: a value
// set with Override (tests, tools), the settings file (JSON object, key as below; its path is
// TARNWICK_SETTINGS_FILE in the environment, else the CMake cache value of that name), the value
// the game shipped with.
//
// Keys: "kuaiShouRewardAdId", "kuaiShouInterstitialAdId", "tikTokInterstitialId0",
// "tikTokVideoAdId0", "tikTokInterstitialId1", "tikTokVideoAdId1".
#include <string>

class AdSettings {
public:
    static std::string KuaiShouRewardAdId();
    static std::string KuaiShouInterstitialAdId();
    // The pair of one Douyin title (`gameName` 0 or 1); empty for other titles.
    static std::string TikTokInterstitialId(int gameName);
    static std::string TikTokVideoAdId(int gameName);

    static std::string Get(const std::string& key);
    static void Override(const std::string& key, const std::string& value);
    // Drops overrides and cached file values.
    static void Reload();
};
