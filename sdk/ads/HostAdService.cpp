/*
 * Starts adverts through the native bridge and settles the callbacks of a pending request. The
 * callers own the two callbacks and pass them by reference; Close and Fail empty both before
 * running either one.
 */
#include "sdk/ads/HostAdService.h"

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"

namespace {
bool Show(const std::string& hostClass, const char* method, const std::string& adUnitId,
          const std::string& receiver) {
    // Both checks come before the bridge call, so each setup problem gets its own log line; a
    // refusal by the host only shows as false.
    if (adUnitId.empty()) {
        eng::Log::Errorf("{0}.{1}: no ad unit id configured", hostClass, method);
        return false;
    }
    if (!eng::Bridge::HasClass(hostClass)) {
        eng::Log::Errorf("{0}: the host's advert service is not available", hostClass);
        return false;
    }
    return eng::BridgeBool(eng::Bridge::CallStatic(hostClass, method, adUnitId, receiver));
}
}  // namespace

bool HostAdService::ShowRewardedVideo(const std::string& hostClass, const std::string& adUnitId,
                                      const std::string& receiver) {
    return Show(hostClass, kShowReward, adUnitId, receiver);
}

bool HostAdService::ShowInterstitial(const std::string& hostClass, const std::string& adUnitId,
                                     const std::string& receiver) {
    return Show(hostClass, kShowInterstitial, adUnitId, receiver);
}

void HostAdService::Close(IAdsBridge::RewardAction& action, IAdsBridge::FailedAction& failed,
                          const std::string& isEnded) {
    IAdsBridge::RewardAction reward = std::move(action);
    IAdsBridge::FailedAction fail = std::move(failed);
    // A moved-from std::function has an unspecified state, so both are cleared explicitly. This
    // must precede the calls below: a callback may start a new request that fills the same
    // variables, and clearing afterwards would wipe it.
    action = nullptr;
    failed = nullptr;
    // Anything but exactly "1" counts as not watched to the end, an empty string included.
    if (isEnded == "1") {
        if (reward) reward();
    } else if (fail) {
        fail(kNotEndedTip);
    }
}

void HostAdService::Fail(IAdsBridge::RewardAction& action, IAdsBridge::FailedAction& failed,
                         const std::string& tip) {
    IAdsBridge::FailedAction fail = std::move(failed);
    action = nullptr;
    failed = nullptr;
    if (fail) fail(tip);
}
