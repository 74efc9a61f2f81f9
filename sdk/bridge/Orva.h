#pragma once
// The game's start of the publisher SDK. On a mini-game host (the host stand-in is configured)
// it installs that host's bridge in GF::kx and starts the SDK core; without one it installs the
// local CSBridge, logs that the platform is not supported and leaves the core unstarted (SDK
// calls then stay queued and no login completes).
#include <cstdint>
#include <string>

struct OrvaSdkOption {
    std::string gid;
    int32_t loggerLevel = 0;
    std::string version = "1.0.0";
    std::string code;
    int32_t fixSdkVer = 0;
    bool autoInitPF = false;  // also start the host platform
    bool shushu = false;
};

class Orva {
public:
    static void Init(const OrvaSdkOption& option);
    static void Init(const std::string& gid, int32_t loggerLevel, const std::string& version,
                     const std::string& code, int32_t fixSdkVer, bool shushu);
};
