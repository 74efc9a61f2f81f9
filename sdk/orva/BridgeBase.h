#pragma once
// What the SDK asks of the host it runs in: system information, a login code, launch options,
// account information, a modal dialog and a log line. The active bridge is `GF::kx`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Bridge {

struct SystemInfo {
    std::string platform, brand, model;
    std::string version;  // host system version, may be empty
};
struct LoginResult {
    std::string code;  // the host's login code
    std::string pf;    // host code
    int32_t is_old = 0;
};
struct LoginOption {
    OnSuccess<const LoginResult&> success;
    OnFail fail;
    OnComplete complete;
};
struct LaunchOptions {
    std::map<std::string, std::string> query;
    std::string scene;
};
struct MiniProgram {
    std::string appId, envVersion, version;
};
struct AccountInfo {
    MiniProgram miniProgram;
};
struct ShowModalOption {
    std::string content, title;
};

class BridgeBase {
public:
    virtual ~BridgeBase() = default;
    virtual SystemInfo GetSystemInfoSync() = 0;
    virtual void Log(const std::string& msg) = 0;
    virtual void Login(LoginOption option) = 0;
    virtual LaunchOptions GetLaunchOptionsSync() = 0;
    virtual AccountInfo GetAccountInfoSync() = 0;
    virtual void ShowModal(const ShowModalOption& option) = 0;
};

}  // namespace Korvex::Bridge

// Holder of the active host bridge; set by Orva::Init and kept for the run.
struct GF {
    static inline std::shared_ptr<Korvex::Bridge::BridgeBase> kx;
};
