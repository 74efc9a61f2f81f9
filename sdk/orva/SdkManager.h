#pragma once
// The SDK core: start-up checks, the login with its retries and its queue of callers, the
// configuration and user-data caches (each fetched once per run after login), test mode, and
// the calls that need a login. Created on first use; all work runs on the main thread.
//
// Queued callers are answered in the order they came, each exactly once. A failed login,
// configuration or data fetch is tried four times in all; then the waiting callers get `fail`
// and a later public call starts anew.
//
// Login expiry (a route answered 4006/4007): the login data is dropped, the SDK logs in again and
// the expired request is repeated once after it; when that login fails, the request fails.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

class SdkManager {
public:
    static constexpr int32_t MAX_RETRY = 3;
    static constexpr int32_t kTestReportMs = 300000;
    static constexpr const char* kTestTimer = "SdkManager.PrintTestMsg";

    static SdkManager& Instance();

    bool sdkInit = false;
    bool loginIng = false;
    std::optional<Korvex::LoginData> orvaLoginData;
    std::deque<LoginOption> loginCallbacks;
    bool reqConfigIng = false;
    std::optional<std::string> cfgStr;
    std::deque<GetGameConfigOption> getGameConfigs;
    bool reqDataIng = false;
    SharedDict gameData;
    SharedDict baseData;
    std::deque<GetGameDataOption> getDataCallbacks;
    std::optional<ProvinceData> provinceData;
    bool saveOld = false;

    void Init(const SdkOption& option);
    void OnLoginResult(LoginOption option);
    void ReportAd(bool complete);
    void OnGameConfigRet(GetGameConfigOption option);
    void OnGameDataRet(GetGameDataOption option);
    void SetUserData(const Json& data);
    void ReportUserInfo(const UserInfo& info);
    void GetUserProvince(GetProvinceDataOption option);
    void GetProvinceList(GetProvinceRankOption option);
    void AddProvinceData(const ProvinceRankOption& option);
    void GetRankList(GetRankOption option);
    // kind: 0 day, 1 week, 2 month, -1 life.
    void ChangeRankData(const RankOption& option, int32_t kind);
    void SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                   const std::string& extra);
    void GetPersonRankList(GetRankOption option);
    void ChangePeronRankData(const RankOption& option);
    void Req(const std::string& router, const Json& param, OnSuccess<const std::string&> success,
             OnFail fail);

    void DealKXMP(const Json& config);
    // The test-mode report dialog; returns its text (shown through the host's dialog).
    std::string PrintTestMsg();

    static void ResetForTests();

private:
    SdkManager() = default;
    void Login(int32_t errTime, const std::string& loginCode);
    void GetGameConfig(int32_t errTime);
    void GetGameData(int32_t errTime);
    // True when logged in; otherwise logs that the SDK is not ready.
    bool NeedLogin() const;
    void SendDmp(bool withLog);
    void OnExpired(std::function<void()> retry, OnFail fail);

    std::vector<std::pair<std::function<void()>, OnFail>> afterRelogin_;
};

}  // namespace Korvex::Sdk
