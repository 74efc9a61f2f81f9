/*
 * Answers the SDK's bridge questions from HostStandIn. The information calls copy its current
 * configuration, so a later Configure shows in the next answer, while Login and ShowModal are
 * passed on to its host calls.
 */
#include "sdk/bridge/HostBridge.h"

#include "engine/core/Log.h"
#include "sdk/bridge/HostStandIn.h"

using namespace Korvex::Bridge;

SystemInfo HostBridge::GetSystemInfoSync() {
    const auto& c = HostStandIn::Instance().config();
    return {c.platform, c.brand, c.model, c.systemVersion};
}

void HostBridge::Log(const std::string& msg) {
    eng::Log::Info(msg);
}

void HostBridge::Login(LoginOption option) {
    HostStandIn& host = HostStandIn::Instance();
    std::string pf = HostStandIn::HostCode(host.kind());
    int isOld = host.config().isOld;
    // The lambdas hold copies of the option because the answer may come after this function has
    // returned.
    host.Login(
        [option, pf, isOld](const std::string& code) {
            if (option.success) option.success({code, pf, isOld});
            if (option.complete) option.complete();
        },
        [option](const std::string& err) {
            if (option.fail) option.fail(-1, err);
            if (option.complete) option.complete();
        });
}

LaunchOptions HostBridge::GetLaunchOptionsSync() {
    const auto& c = HostStandIn::Instance().config();
    return {c.launchQuery, c.scene};
}

AccountInfo HostBridge::GetAccountInfoSync() {
    const auto& c = HostStandIn::Instance().config();
    return {{c.appId, c.envVersion, c.miniVersion}};
}

void HostBridge::ShowModal(const ShowModalOption& option) {
    HostStandIn::Instance().ShowModal(option.title, option.content);
}
