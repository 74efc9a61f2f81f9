// The account, province and rank routes of the game API.
#include <cmath>

#include "sdk/orva/KXHttp.h"

namespace Korvex {
namespace {
// A uid sent as the number 42 reads as "42"; missing and null give an empty text.
std::string Str(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>()
                           : it->dump(-1, ' ', false, Json::error_handler_t::replace);
}
int32_t Num(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return 0;
    double d = it->get<double>();
    // Fractions are cut, so 7.9 gives 7. Values beyond 32 bits, like numbers sent as strings, read
    // as 0.
    return d >= INT32_MIN && d <= INT32_MAX ? static_cast<int32_t>(d) : 0;
}
// The "list" array of a list answer; empty when the text or the list is missing.
Json ListOf(const std::string& data) {
    Json doc = Json::parse(data, nullptr, false);
    if (!doc.is_object()) return Json::array();
    auto it = doc.find("list");
    return it != doc.end() && it->is_array() ? *it : Json::array();
}
// Keeps the order of the list but skips elements that are no objects, so the result can be shorter
// than what was sent. The values are given by position and must follow the field order of
// RankData.
std::vector<RankData> RanksOf(const Json& list) {
    std::vector<RankData> out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        out.push_back(
            {Str(e, "uid"), Num(e, "num"), Str(e, "nickname"), Str(e, "avatar"), Str(e, "rank_data")});
    }
    return out;
}
// Joins a static reader to a typed callback, giving the text callback Req expects. The text is
// read only when a callback is set, and the result lives just for that call, so a receiver that
// needs it later has to copy it.
template <typename T>
OnSuccess<const std::string&> Parsed(T (*read)(const std::string&), OnSuccess<const T&> success) {
    return [read, success](const std::string& text) {
        if (success) success(read(text));
    };
}
}  // namespace

Json KXHttp::PeriodType(int32_t timeType) {
    switch (static_cast<TimeType>(timeType)) {
        case TimeType::DAY:
            return "day";
        case TimeType::WEEK:
            return "week";
        case TimeType::MONTH:
            return "month";
        default:
            // The key still goes out, as "period_type": null.
            return nullptr;
    }
}

std::vector<ProvinceRankData> KXHttp::ReadProvinceList(const std::string& data) {
    std::vector<ProvinceRankData> out;
    // Elements that are no objects are skipped, and the three values must keep the field order of
    // ProvinceRankData.
    for (const Json& e : ListOf(data))
        if (e.is_object()) out.push_back({Str(e, "province"), Str(e, "province_code"), Num(e, "num")});
    return out;
}

// Unreadable text gives an empty list here, which the caller can't tell from a list without
// entries; ReadPeriodRankList reports it.
std::vector<RankData> KXHttp::ReadRankList(const std::string& data) {
    return RanksOf(ListOf(data));
}

std::optional<std::vector<RankData>> KXHttp::ReadPeriodRankList(const std::string& data, std::string& error) {
    // A null "data" reaches this point as empty text, so it means an empty list and must not count
    // as a parse error. JSON without a "list" array is likewise empty.
    if (data.empty()) return std::vector<RankData>{};
    Json doc = Json::parse(data, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) return std::vector<RankData>{};
    auto it = doc.find("list");
    return it != doc.end() && it->is_array() ? RanksOf(*it) : std::vector<RankData>{};
}

void KXHttp::ReportUserInfo(const UserInfo& u) {
    // With both callbacks empty, success or failure shows only in the log. The routes below that
    // change ranks work the same way.
    Req(Routers::USER_INFO_UPDATE,
        Json{{"data", {{"avatar", u.avatar}, {"nickname", u.nickname}, {"gender", u.gender}}}}, {}, {});
}

void KXHttp::GetUserProvince(OnSuccess<const ProvinceData&> success, OnFail fail) {
    Req(
        Routers::USER_PROVINCE, Json::object(),
        [success](const std::string& text) {
            Json doc = Json::parse(text, nullptr, false);
            ProvinceData p;
            // Unreadable text leaves both fields empty, and the success callback still runs.
            if (doc.is_object()) p = {Str(doc, "province"), Str(doc, "province_code")};
            if (success) success(p);
        },
        std::move(fail));
}

void KXHttp::GetProvinceList(const std::string& type, int32_t timeType, int32_t round,
                             OnSuccess<const std::vector<ProvinceRankData>&> success, OnFail fail) {
    // The reader is a static member, so its address fits the plain function pointer Parsed takes.
    Req(Routers::USER_PROVINCE_RANK,
        Json{{"type", type}, {"round", round}, {"period_type", PeriodType(timeType)}},
        Parsed(&KXHttp::ReadProvinceList, std::move(success)), std::move(fail));
}

void KXHttp::AddProvinceData(const std::string& type, int32_t timeType, int32_t scoreNum) {
    Req(Routers::USER_PROVINCE_RANK_CHANGE,
        Json{{"type", type}, {"period_type", PeriodType(timeType)}, {"num", scoreNum}}, {}, {});
}

void KXHttp::GetRankList(const std::string& type, int32_t limit,
                         OnSuccess<const std::vector<RankData>&> success, OnFail fail) {
    Req(Routers::USER_RANK, Json{{"type", type}, {"limit", limit}},
        Parsed(&KXHttp::ReadRankList, std::move(success)), std::move(fail));
}

void KXHttp::ChangeRankData(const std::string& type, int32_t value_type, int32_t num, int64_t time_duration,
                            const std::string& rank_data, int32_t limit) {
    Req(Routers::USER_RANK_CHANGE,
        Json{{"type", type},
             {"value_type", value_type},
             {"num", num},
             {"limit", limit},
             {"time_duration", time_duration},
             {"rank_data", rank_data}},
        {}, {});
}

void KXHttp::GetPersonRankList(const std::string& type, int32_t timeType, int32_t limit,
                               int32_t prevPeriodNum, OnSuccess<const std::vector<RankData>&> success,
                               OnFail fail) {
    // The fail callback is needed twice, for a failed request and for an answer that doesn't
    // parse, so it is copied into the lambda and not moved.
    Req(
        Routers::USER_RANK_PERIOD,
        Json{{"type", type},
             {"limit", limit},
             {"period_type", PeriodType(timeType)},
             {"prev_period_num", prevPeriodNum}},
        [success, fail](const std::string& text) {
            std::string error;
            auto list = ReadPeriodRankList(text, error);
            // The request itself succeeded here, but its text did not parse, so the caller gets
            // fail with -1 instead of an empty list.
            if (!list) {
                if (fail) fail(-1, "数据解析错误: " + error);
            } else if (success) {
                success(*list);
            }
        },
        fail);
}

void KXHttp::ChangePersonRankData(const std::string& type, int32_t valueType, int32_t num, int32_t timeType,
                                  const std::string& rankData, int32_t limit) {
    Req(Routers::USER_RANK_PERIOD_CHANGE,
        Json{{"type", type},
             {"value_type", valueType},
             {"num", num},
             {"period_type", PeriodType(timeType)},
             {"rank_data", rankData},
             {"limit", limit}},
        {}, {});
}

void KXHttp::SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                       const std::string& extra) {
    // 1500 ms gives 1 + 1 = 2 seconds and 2000 ms stays 2. Division cuts toward zero, so -1500
    // gives -1, which is rounded up as well.
    int64_t seconds = timestamp / 1000 + (timestamp % 1000 > 0 ? 1 : 0);  // rounded up
    Json entry = {{"scene", scene}, {"content_ids", contentIds}, {"extra", extra}, {"timestamp", seconds}};
    // Scene 3 is stored under "zw.3". This goes straight to Req and past tempSaveData, so it
    // doesn't wait for canSave, and a failed request is not put back for a later save.
    Req(Routers::USER_DATA_UPDATE_NEW, Json{{"data", {{"zw." + std::to_string(scene), entry}}}}, {}, {});
}

}  // namespace Korvex
