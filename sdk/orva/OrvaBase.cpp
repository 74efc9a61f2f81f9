/*
 * Passes the game's calls on to the SdkManager and TKHelper singletons and keeps no state itself.
 * Options with callbacks are taken by value and moved on. Before login, requests for the config,
 * the user data and the advert report wait for it, whereas SetUserData, ReportUserInfo, SetZWData
 * and the person rank calls are dropped with a debug line.
 */
#include "sdk/orva/OrvaBase.h"

#include "sdk/orva/SdkManager.h"
#include "sdk/orva/TKHelper.h"

namespace Korvex {
using Sdk::SdkManager;

void OrvaBase::SdkInit(const SdkOption& o) {
    SdkManager::Instance().Init(o);
}
void OrvaBase::OnLoginResult(LoginOption o) {
    SdkManager::Instance().OnLoginResult(std::move(o));
}
void OrvaBase::ReportAd(bool complete) {
    SdkManager::Instance().ReportAd(complete);
}
void OrvaBase::GetGameConfig(GetGameConfigOption o) {
    SdkManager::Instance().OnGameConfigRet(std::move(o));
}
void OrvaBase::GetUserData(GetGameDataOption o) {
    SdkManager::Instance().OnGameDataRet(std::move(o));
}
void OrvaBase::SetUserData(const Json& data) {
    SdkManager::Instance().SetUserData(data);
}
void OrvaBase::ReportUserInfo(const UserInfo& info) {
    SdkManager::Instance().ReportUserInfo(info);
}
void OrvaBase::GetUserProvince(GetProvinceDataOption o) {
    SdkManager::Instance().GetUserProvince(std::move(o));
}
void OrvaBase::GetProvinceList(GetProvinceRankOption o) {
    SdkManager::Instance().GetProvinceList(std::move(o));
}
void OrvaBase::ChangeProvinceData(const ProvinceRankOption& o) {
    SdkManager::Instance().AddProvinceData(o);
}
void OrvaBase::GetRankList(GetRankOption o) {
    SdkManager::Instance().GetRankList(std::move(o));
}
// The second argument is the kind that ChangeRankData uses to choose a duration. It is not a
// TimeType value: day is 0 here but 1 in that enum, and the option's own timeType is not read on
// this path.
void OrvaBase::ChangeDayRankData(const RankOption& o) {
    SdkManager::Instance().ChangeRankData(o, 0);
}
void OrvaBase::ChangeWeekRankData(const RankOption& o) {
    SdkManager::Instance().ChangeRankData(o, 1);
}
void OrvaBase::ChangeMonthRankData(const RankOption& o) {
    SdkManager::Instance().ChangeRankData(o, 2);
}
// -1 matches none of the kinds 0, 1 and 2, so it takes the last branch of the duration choice.
void OrvaBase::ChangeLifeRankData(const RankOption& o) {
    SdkManager::Instance().ChangeRankData(o, -1);
}
void OrvaBase::SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                         const std::string& extra) {
    SdkManager::Instance().SetZWData(scene, contentIds, timestamp, extra);
}
void OrvaBase::GetPersonRankList(GetRankOption o) {
    SdkManager::Instance().GetPersonRankList(std::move(o));
}
// Here the period does come from the option's timeType, which is passed along unchanged.
void OrvaBase::ChangePersonRankData(const RankOption& o) {
    SdkManager::Instance().ChangePeronRankData(o);
}
void OrvaBase::Req(const std::string& router, const Json& param, OnSuccess<const std::string&> success,
                   OnFail fail) {
    SdkManager::Instance().Req(router, param, std::move(success), std::move(fail));
}

// The open flag is checked here, before the call; the other two methods of SS call TKHelper
// without a check.
void OrvaBase::SS::ReportUserInfo(const std::string& type, const Json& param) {
    Sdk::TKHelper& h = Sdk::TKHelper::Instance();
    if (h.open) h.ReportUserInfo(type, param, false);
}
void OrvaBase::SS::ReportEvent(const std::string& name, const Json& param) {
    Sdk::TKHelper::Instance().ReportEvent(name, param);
}
void OrvaBase::SS::LoadComplete(int64_t time) {
    Sdk::TKHelper::Instance().LoadComplete(time);
}

void OrvaBase::ResetForTests() {
    SdkManager::ResetForTests();
}

}  // namespace Korvex
