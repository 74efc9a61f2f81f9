#pragma once
// The publisher's game API: one POST of JSON per call to the base address + "v2/" + route, with a
// common envelope ("v", "version", "gid", "reqId") and a common answer ({"code", "data", "msg",
// "timestamp"}; code 1 is success). Every answer's timestamp corrects the SDK's clock.
//
// Login expiry (codes 4006 and 4007): the request ends with its log line and neither `success`
// nor `fail`; it is handed to the expiry handler (the SDK core logs in again and then repeats it
// once). Without a handler, and for the login route itself, it fails with the code instead, so no
// caller waits forever.
//
// The user-data store: entries to save wait in `tempSaveData` under their prefixed keys; at most
// one save is in flight (`canSave`), entries that arrive meanwhile go out together when it ends,
// and a failed save puts its entries back (newer values win) for the next save.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex {

class KXHttp {
public:
    struct Routers {
        static constexpr const char* LOGIN = "game/login";
        static constexpr const char* CONFIG = "game/config";
        static constexpr const char* USER_INFO_UPDATE = "game/batchEdit";
        static constexpr const char* USER_DATA_UPDATE = "game/batchUpdate";
        static constexpr const char* USER_DATA_INFO = "game/download";
        static constexpr const char* VIDEO = "game/video";
        static constexpr const char* USER_DATA_UPDATE_NEW = "game/saveArchive";
        static constexpr const char* USER_DATA_INFO_NEW = "game/loadArchive";
        static constexpr const char* USER_PROVINCE = "rank/province/data";
        static constexpr const char* USER_PROVINCE_RANK = "rank/province/list";
        static constexpr const char* USER_PROVINCE_RANK_CHANGE = "rank/province/edit";
        static constexpr const char* USER_RANK = "rank/generalList";
        static constexpr const char* USER_RANK_CHANGE = "rank/generalEdit";
        static constexpr const char* DY_REPORT = "attribution/dyReport";
        static constexpr const char* DY_ZT = "attribution/ztReport";
        static constexpr const char* KS_REPORT = "attribution/allReport";
        static constexpr const char* KS_ZT = "attribution/ksZtReport";
        static constexpr const char* USER_RANK_PERIOD = "rank/generalPeriodList";
        static constexpr const char* USER_RANK_PERIOD_CHANGE = "rank/generalPeriodEdit";
    };
    static constexpr int32_t kExpired1 = 4006, kExpired2 = 4007;

    // How one answer text reads.
    struct Answer {
        enum class Kind { Empty, Expired, Success, Error } kind = Kind::Empty;
        int32_t code = -1;
        std::string data;  // "data" as text (JSON text for objects and arrays, empty for null)
        std::string msg;
        std::optional<int64_t> timestamp;  // seconds
    };
    static Answer ReadAnswer(const std::string& text);

    using TextSuccess = OnSuccess<const std::string&>;
    // Runs the expired request again (once) when called.
    using Retry = std::function<void()>;
    using ExpiryHandler = std::function<void(Retry retry, OnFail fail)>;

    static KXHttp& Instance();

    Json tempSaveData = Json::object();
    bool canSave = false;

    void SetExpiryHandler(ExpiryHandler handler) { expiry_ = std::move(handler); }

    void Req(const std::string& router, const Json& data, TextSuccess success, OnFail fail,
             OnComplete complete = {});

    void Login(const std::string& loginCode, OnSuccess<const Sdk::LoginData&> success, OnFail fail);
    void GetGameConfig(TextSuccess success, OnFail fail);
    // The answer object, or null.
    void GetUserData(bool isOld, OnSuccess<const Json&> success, OnFail fail);
    void GetGameData(bool isOld, OnSuccess<const Sdk::UserData&> success, OnFail fail);
    void SetGameData(const Json& data, bool isOld);
    void ReportUserInfo(const UserInfo& userInfo);
    void GetUserProvince(OnSuccess<const ProvinceData&> success, OnFail fail);
    void GetProvinceList(const std::string& type, int32_t timeType, int32_t round,
                         OnSuccess<const std::vector<ProvinceRankData>&> success, OnFail fail);
    void AddProvinceData(const std::string& type, int32_t timeType, int32_t scoreNum);
    void GetRankList(const std::string& type, int32_t limit, OnSuccess<const std::vector<RankData>&> success,
                     OnFail fail);
    void ChangeRankData(const std::string& type, int32_t value_type, int32_t num, int64_t time_duration,
                        const std::string& rank_data, int32_t limit);
    void GetPersonRankList(const std::string& type, int32_t timeType, int32_t limit, int32_t prevPeriodNum,
                           OnSuccess<const std::vector<RankData>&> success, OnFail fail);
    void ChangePersonRankData(const std::string& type, int32_t valueType, int32_t num, int32_t timeType,
                              const std::string& rankData, int32_t limit);
    void SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                   const std::string& extra);
    // Advertising attribution: activation (after every login) and advert reports.
    void Dmp(TextSuccess success, OnFail fail);
    void ReportAd(bool complete, TextSuccess success, OnFail fail);

    // Answer readers (pure, for the routes and the fuzzers).
    static Sdk::LoginData ReadLogin(const Json& data);
    // The user data of a load answer (an object; anything else reads as empty).
    static Sdk::UserData ReadUserData(const Json& answer, bool isOld);
    static std::vector<ProvinceRankData> ReadProvinceList(const std::string& data);
    static std::vector<RankData> ReadRankList(const std::string& data);
    // The period rank list: nullopt and `error` set when the text does not parse.
    static std::optional<std::vector<RankData>> ReadPeriodRankList(const std::string& data,
                                                                   std::string& error);
    // "day", "week", "month"; null for ALL and anything else.
    static Json PeriodType(int32_t timeType);

    // Log text of a body or answer with the game id, versions, codes and tokens shortened.
    static std::string Redacted(const Json& value);

    static void ResetForTests();

private:
    KXHttp() = default;
    void Send(const std::string& router, const Json& data, TextSuccess success, OnFail fail,
              OnComplete complete, bool retried);
    void DealGameData(const Json& data, const std::string& prefix, bool isOld);
    void SaveGameData(bool isOld);
    void SaveVisit(const Json& answer, bool isOld);
    Json Envelope() const;

    ExpiryHandler expiry_;
};

}  // namespace Korvex
