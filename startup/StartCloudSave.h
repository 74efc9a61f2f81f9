#pragma once
// The start-up variants that keep their saves in the game's cloud-save service: WeChat
// (StartWechat, StartWechatBelvane) and Douyin (StartTiktok, StartTTBelvane, which check the host
// for a new version first). They differ only in their host; all four run the same steps:
//   1. the routing configuration (GetConfigUrl); a failure shows its text in the retry dialog;
//   2. SDKLogin: bar 0.7, "开始登录...", the host's login code traded for the open id at the
//      service's login address, the API server chosen for it (SetServerAPI);
//   3. LoadDataUnion: bar 0.8, "获取游戏数据..", the shared record and the area's read from the
//      service (a failed read has its own retry dialog), then into the area;
// and from then on every local save also goes up to the service (CloudSaveSync).
// Without a routing configuration (no `cfgUrls`) the service is off and the local files alone are
// used. Every retry repeats only its own step.
#include <functional>
#include <string>

#include "startup/IStart.h"

class StartCloudSave : public IStart {
public:
    // The host's login (the SDK bridge's host login class): a login code, or the failure text.
    using HostLogin = std::function<void(std::function<void(const std::string& code)> success,
                                         std::function<void(const std::string& error)> fail)>;
    static inline HostLogin hostLogin;

    StartLoading* startLoading = nullptr;

    void StartLogin(StartLoading* start) override;
    void SDKLogin();
    void LoadDataUnion();

protected:
    virtual bool ChecksNewVersion() const { return false; }

private:
    void LoggedIn(const std::string& openId);
};

class StartWechat : public StartCloudSave {};
class StartWechatBelvane : public StartCloudSave {};

class StartTiktok : public StartCloudSave {
protected:
    bool ChecksNewVersion() const override { return true; }
};

class StartTTBelvane : public StartCloudSave {
protected:
    bool ChecksNewVersion() const override { return true; }
};
