#pragma once
// The SDK's static entry points for the game; each forwards to SdkManager (event reporting to
// TKHelper).
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex {

class OrvaBase {
public:
    static void SdkInit(const SdkOption& option);
    static void OnLoginResult(LoginOption option);
    static void ReportAd(bool complete);
    static void GetGameConfig(GetGameConfigOption option);
    static void GetUserData(GetGameDataOption option);
    static void SetUserData(const Json& data);
    static void ReportUserInfo(const UserInfo& info);
    static void GetUserProvince(GetProvinceDataOption option);
    static void GetProvinceList(GetProvinceRankOption option);
    static void ChangeProvinceData(const ProvinceRankOption& option);
    static void GetRankList(GetRankOption option);
    static void ChangeDayRankData(const RankOption& option);
    static void ChangeWeekRankData(const RankOption& option);
    static void ChangeMonthRankData(const RankOption& option);
    static void ChangeLifeRankData(const RankOption& option);
    static void SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                          const std::string& extra);
    static void GetPersonRankList(GetRankOption option);
    static void ChangePersonRankData(const RankOption& option);
    static void Req(const std::string& router, const Json& param, OnSuccess<const std::string&> success,
                    OnFail fail);

    // Event reporting (sent only while reporting is on).
    struct SS {
        static void ReportUserInfo(const std::string& type, const Json& param);
        static void ReportEvent(const std::string& name, const Json& param);
        static void LoadComplete(int64_t time);
    };

    // Every piece of SDK state back to a fresh run (tests).
    static void ResetForTests();
};

}  // namespace Korvex
