/*
 * Chooses the host bridge and hands the start values to the SDK core. The option form always ends
 * in the six-argument form, either at once or from the callback given to KX::InitSDK. GF::kx is
 * set before SdkInit runs, because the core reaches its host through it.
 */
#include "sdk/bridge/Orva.h"

#include "sdk/bridge/CSBridge.h"
#include "sdk/bridge/HostBridge.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/orva/OrvaBase.h"

void Orva::Init(const OrvaSdkOption& o) {
    if (!o.autoInitPF) {
        Init(o.gid, o.loggerLevel, o.version, o.code, o.fixSdkVer, o.shushu);
        return;
    }
    // The lambda holds its own copy of the options, so it does not depend on the caller's object
    // when it runs.
    KX::InitSDK([o] { Init(o.gid, o.loggerLevel, o.version, o.code, o.fixSdkVer, o.shushu); });
}

void Orva::Init(const std::string& gid, int32_t loggerLevel, const std::string& version,
                const std::string& code, int32_t fixSdkVer, bool shushu) {
    if (!HostStandIn::Active()) {
        GF::kx = std::make_shared<CSBridge>();
        GF::kx->Log("===Error:当前平台暂不支持===");
        return;
    }
    GF::kx = std::make_shared<HostBridge>();
    Korvex::SdkOption option;
    option.gid = gid;
    option.loggerLevel = loggerLevel;
    option.version = version;
    option.code = code;
    option.fixSdkVer = fixSdkVer;
    option.shushu = shushu;
    Korvex::OrvaBase::SdkInit(option);
}
