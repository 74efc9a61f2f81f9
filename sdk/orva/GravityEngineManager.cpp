/*
 * Keeps no state here: one call writes a log line, the other two return at once.
 */
#include "sdk/orva/GravityEngineManager.h"

#include "engine/core/Log.h"

void GravityEngineManager::StartGvEng(const std::string& /*openid*/) {}
void GravityEngineManager::TrackRewardAd() {
    eng::Log::Info("上报广告引力激励");
}
void GravityEngineManager::TrackInterstAd() {}
