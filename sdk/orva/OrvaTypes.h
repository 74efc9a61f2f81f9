#pragma once
// Records and callbacks of the publisher SDK's public calls. Any callback may be empty; callers
// check before running one. Values of the dynamic records are JSON values (`Korvex::Json`, keys in
// insertion order, as the SDK's dictionaries keep them).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Korvex {

using Json = nlohmann::ordered_json;
// A dictionary that several holders share (the cached user data is handed out as itself).
using SharedDict = std::shared_ptr<Json>;

template <typename T>
using OnSuccess = std::function<void(T)>;
using OnFail = std::function<void(int32_t code, const std::string& msg)>;
using OnComplete = std::function<void()>;

enum class TimeType : int32_t { ALL = 0, DAY = 1, WEEK = 2, MONTH = 3 };

namespace LoggerLevel {
constexpr int32_t OFF = 0, ERROR = 1, WARN = 2, DEBUG = 3, INFO = 4, ALL = 5;
}

// What the game passes to start the SDK.
struct SdkOption {
    std::string gid;  // host code, "_", title code ("tt_sulvo2")
    int32_t loggerLevel = LoggerLevel::OFF;
    std::string version;
    std::string code;       // a login code already obtained from the host, or empty
    int32_t fixSdkVer = 0;  // 1: old user-data storage format
    bool shushu = false;    // event reporting on
};

// Handed to the game after login.
struct LoginData {
    std::string userId, openId, abTest, nickname, avatar;
    int64_t regTime = 0;  // ms
    bool isTest = false;  // on the server's white list
};
Json ToJson(const LoginData& d);

struct LoginOption {
    OnSuccess<const LoginData&> success;
    OnFail fail;
    OnComplete complete;
};
struct GetGameConfigOption {
    OnSuccess<const std::string&> success;
    OnFail fail;
    OnComplete complete;
};
struct GetGameDataOption {
    OnSuccess<const SharedDict&> success;
    OnFail fail;
    OnComplete complete;
};
struct UserInfo {
    std::string avatar, nickname;
    int32_t gender = 0;
};
struct ProvinceData {
    std::string province, provinceCode;
};
struct GetProvinceDataOption {
    OnSuccess<const ProvinceData&> success;
    OnFail fail;
    OnComplete complete;
};
struct ProvinceRankOption {
    std::string type;
    int32_t timeType = 0;
    int32_t num = 1;
};
struct ProvinceRankData {
    std::string province, provinceCode;
    int32_t num = 0;
};
struct GetProvinceRankOption {
    std::string type;
    int32_t timeType = 0;
    int32_t round = 0;
    OnSuccess<const std::vector<ProvinceRankData>&> success;
    OnFail fail;
    OnComplete complete;
};
struct RankData {
    std::string uid;
    int32_t num = 0;
    std::string nickname, avatar, rankData;
};
struct GetRankOption {
    std::string type;
    int32_t timeType = static_cast<int32_t>(TimeType::WEEK);
    int32_t limit = 100;
    int32_t round = 0;
    OnSuccess<const std::vector<RankData>&> success;
    OnFail fail;
    OnComplete complete;
};
struct RankOption {
    std::string type;
    int32_t valueType = 2;
    int32_t num = 1;
    std::string rankData;
    int32_t limit = 100;
    int32_t timeType = 0;
};

namespace Sdk {

// Kept inside the SDK, filled from the login answer.
struct LoginData {
    std::string token, userId, openId, version, nickname, avatar;
    int32_t gender = 0;
    int64_t regTime = 0;  // ms
    std::string abTest;
    bool isTest = false, isNew = false;
};

struct UserData {
    SharedDict baseData = std::make_shared<Json>(Json::object());
    SharedDict gameData = std::make_shared<Json>(Json::object());
};

struct GameConfig {
    std::string gid, v;
    bool debug = false;  // selects the test server; never set
    std::string pf;      // host code: the part of gid before the first "_"
    std::string sdkVersion;
    int32_t fixSdkVer = 0;
};

constexpr const char* kSdkVersion = "1.1.2.0";

struct RegisterParam {
    std::string uuid, openId, channel;
    int64_t regTime = 0;
    std::string abTest, cfgVersion, gameVersion;
};
struct LoginParam {
    std::string uuid, openId, channel;
    int32_t platform = 0;
    int64_t regTime = 0, loginTime = 0;
    std::string abTest, cfgVersion, gameVersion;
};

}  // namespace Sdk
}  // namespace Korvex
