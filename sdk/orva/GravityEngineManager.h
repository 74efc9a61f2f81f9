#pragma once
// Hook for the GravityEngine advertising analytics service. No such service runs on this
// platform: the reward advert track only logs, the others do nothing.
#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"

class GravityEngineManager : public eng::PersistentSingleton<GravityEngineManager> {
public:
    int32_t currentPlatform = 0;
    std::string accessToken;

    void Awake() override { ClaimSingleton(); }
    void StartGvEng(const std::string& openid);
    void TrackRewardAd();
    void TrackInterstAd();
};
