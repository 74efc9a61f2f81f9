/*
 * Sends the JSON requests of the game API, sorts the answers, and runs login and the user-data
 * store on top. Req hands a call to Send, which lays the caller's fields over Envelope, posts the
 * body and passes the answer text through ReadAnswer before it picks a callback. Login fills
 * DataProxy::loginData, from which later requests take their token and version. GetGameData has to
 * answer before entries are saved: it opens canSave, and until then what SetGameData brings only
 * gathers in tempSaveData. SaveGameData empties that store into one request and refills it when
 * the request fails.
 */
#include "sdk/orva/KXHttp.h"

#include <fmt/format.h>

#include <random>

#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/HttpManager.h"
#include "sdk/orva/KXUtil.h"
#include "sdk/orva/Logger.h"
#include "sdk/orva/OrvaSettings.h"
#include "sdk/orva/TKHelper.h"
#include "sdk/orva/TimeUtil.h"

namespace Korvex {
using Sdk::DataProxy;
using Sdk::Logger;

namespace {
std::string Dump(const Json& v) {
    // The replace handler writes the replacement character for invalid UTF-8, where the default
    // handler would throw.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Shown in logs as their first two characters; their full values never are.
bool IsSecretKey(const std::string& key) {
    return key == "gid" || key == "v" || key == "version" || key == "token" || key == "code" ||
           key == "authorization" || key == "cfgVersion";
}
void Redact(Json& v) {
    if (v.is_object()) {
        for (auto& [key, value] : v.items()) {
            if (IsSecretKey(key) && value.is_string()) {
                std::string s = value.get<std::string>();
                // "12345" is logged as "12***" and "7" as "7***".
                value = s.substr(0, std::min<size_t>(2, s.size())) + "***";
            } else {
                Redact(value);
            }
        }
    } else if (v.is_array()) {
        for (auto& e : v) Redact(e);
    }
}
// The "data" text of an answer may itself be JSON.
std::string RedactedText(const std::string& text) {
    // With exceptions off, bad text comes back as a discarded value. The login answer carries its
    // token inside this text, so it has to be parsed before keys can be matched.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return text;
    return KXHttp::Redacted(parsed);
}

// Missing and null both read as empty. Other types give their JSON text, so a user_id sent as the
// number 123 becomes "123".
std::string Text(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : Dump(*it);
}
// Accepts a whole number, a fraction or a numeric string, and gives 0 for what it can't read, so
// callers can't tell a real 0 from a bad field.
int64_t Int(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_unsigned()) return static_cast<int64_t>(it->get<uint64_t>() & 0x7fffffffffffffffULL);
    if (it->is_number_float()) {
        double d = it->get<double>();
        // Converting a double outside the int64 range is undefined, so the bounds sit just inside
        // it. NaN fails both comparisons and gives 0; 2.9 is cut to 2.
        return d > -9.2e18 && d < 9.2e18 ? static_cast<int64_t>(d) : 0;
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        try {
            size_t used = 0;
            long long n = std::stoll(s, &used);
            // stoll stops at the first character it can't use: "12ab" uses 2 of 4 characters and
            // gives 0, not 12. Empty or too large text throws and ends in the catch.
            return used == s.size() ? n : 0;
        } catch (...) {
            return 0;
        }
    }
    return 0;
}
int32_t Int32(const Json& o, const char* key) {
    int64_t n = Int(o, key);
    // Out of range gives 0 instead of a wrapped value: 3000000000 reads as 0.
    return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
}

std::minstd_rand& ReqRandom() {
    // Its own generator: request ids must not move the game's seeded one.
    static std::minstd_rand r(std::random_device{}());
    return r;
}
}  // namespace

// Works on a copy, because Send posts the same body it logs and that body must keep its full
// values.
std::string KXHttp::Redacted(const Json& value) {
    Json copy = value;
    Redact(copy);
    return Dump(copy);
}

KXHttp& KXHttp::Instance() {
    static KXHttp http;
    return http;
}

// Drops the expiry handler too, so a test of the repeat after login has to set it again.
void KXHttp::ResetForTests() {
    KXHttp& h = Instance();
    h.tempSaveData = Json::object();
    h.canSave = false;
    h.expiry_ = nullptr;
}

// Text that is not an object with both "code" and "data" leaves the defaults, Kind::Empty and code
// -1, which Send reports as a failure. "data" may be null, but the key must be there.
KXHttp::Answer KXHttp::ReadAnswer(const std::string& text) {
    Answer a;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("code") || !doc.contains("data")) return a;
    const Json& code = doc["code"];
    if (!code.is_number_integer()) return a;  // a code that is no whole number is no answer of ours
    int64_t c = code.get<int64_t>();
    // A plain cast would turn 4294967297 into 1, which means success; -1 makes it an error
    // instead.
    a.code = c < INT32_MIN || c > INT32_MAX ? -1 : static_cast<int32_t>(c);
    if (auto ts = doc.find("timestamp"); ts != doc.end() && ts->is_number()) {
        double t = ts->get<double>();
        // Below 1e13 seconds the cast fits, and so does the multiplication by 1000 in Send. Zero
        // or a negative time leaves the timestamp unset and the clock alone.
        if (t > 0 && t < 1e13) a.timestamp = static_cast<int64_t>(t);
    }
    const Json& data = doc["data"];
    // A string is taken without its quotes and an object as its JSON text, so the readers further
    // on parse this text again.
    a.data = data.is_null() ? std::string() : data.is_string() ? data.get<std::string>() : Dump(data);
    if (a.code == kExpired1 || a.code == kExpired2) {
        a.kind = Answer::Kind::Expired;
    } else if (a.code == 1) {
        a.kind = Answer::Kind::Success;
    } else {
        a.kind = Answer::Kind::Error;
        auto msg = doc.find("msg");
        a.msg = msg != doc.end() && msg->is_string() ? msg->get<std::string>() : "";
        if (a.msg.empty()) a.msg = "网络请求错误";
    }
    return a;
}

Json KXHttp::Envelope() const {
    // Until a login has succeeded the version comes from the game config, afterwards from the
    // login answer.
    std::string v = DataProxy::loginData ? DataProxy::loginData->version : DataProxy::gameConfig.v;
    Json body = Json::object();
    body["v"] = v;
    body["version"] = v;
    body["gid"] = DataProxy::gameConfig.gid;
    // The random part, 0 to 999, keeps two requests with the same clock reading from usually
    // sharing an id.
    body["reqId"] = std::to_string(Sdk::TimeUtil::GetSystemTime()) + "_" +
                    std::to_string(std::uniform_int_distribution<int>(0, 999)(ReqRandom()));
    return body;
}

void KXHttp::Req(const std::string& router, const Json& data, TextSuccess success, OnFail fail,
                 OnComplete complete) {
    // A call from outside counts as the first attempt, which leaves it one repeat after an expired
    // login.
    Send(router, data, std::move(success), std::move(fail), std::move(complete), false);
}

void KXHttp::Send(const std::string& router, const Json& data, TextSuccess success, OnFail fail,
                  OnComplete complete, bool retried) {
    // A repeat comes through here again, so its version, request id and authorization header are
    // built from the login data of that moment. The caller's fields are written last and win over
    // envelope fields of the same name.
    Json body = Envelope();
    if (data.is_object())
        for (const auto& [key, value] : data.items()) body[key] = value;
    std::string url = Sdk::OrvaSettings::BaseUrl(DataProxy::gameConfig.debug) + router;
    Sdk::HttpManager::Headers headers = {{"content-type", "application/json"}};
    if (DataProxy::loginData) headers.emplace_back("authorization", DataProxy::loginData->token);
    std::string logged = Redacted(body);

    // The callback owns copies of the route, data and callbacks, since it may run after Send has
    // returned. The captured object is the one from Instance, which lives until the program ends.
    auto onAnswer = [this, router, data, logged, success, fail, complete, retried](const std::string& text) {
        Answer a = ReadAnswer(text);
        if (a.kind == Answer::Kind::Empty) {
            Logger::Error("网络请求错误，返回数据为空, router= " + router + ", params= " + logged);
            if (fail) fail(-1, "网络返回数据为空");
            if (complete) complete();
            return;
        }
        // Seconds become milliseconds. This comes before the callbacks, so they already see the
        // corrected clock, and error answers correct it too.
        if (a.timestamp) Sdk::TimeUtil::UpdateServerTime(*a.timestamp * 1000);
        switch (a.kind) {
            case Answer::Kind::Expired:
                Logger::Warn("您的登录已过期或在其它地点登录");
                // A repeat that expires again fails instead of looping, and an expired login route
                // can't be cured by another login.
                if (expiry_ && !retried && router != Routers::LOGIN) {
                    expiry_([this, router, data, success, fail,
                             complete] { Send(router, data, success, fail, complete, true); },
                            [fail, complete](int32_t code, const std::string& msg) {
                                if (fail) fail(code, msg);
                                if (complete) complete();
                            });
                    // Skips the complete call below: it went along with the repeat and the failure
                    // callback, and running it here as well would report the end twice.
                    return;
                }
                if (fail) fail(a.code, "您的登录已过期或在其它地点登录");
                break;
            case Answer::Kind::Success:
                Logger::Info("网络请求成功, route= " + router + ", params= " + logged +
                             ", data= " + RedactedText(a.data));
                if (success) success(a.data);
                break;
            default:
                Logger::Error(
                    fmt::format("网络请求返回错误, router= {0}, params= {1}, errCode= {2}, errMsg= {3}",
                                router, logged, a.code, a.msg));
                if (fail) fail(a.code, a.msg);
                break;
        }
        if (complete) complete();
    };
    // No answer was read on this path, so the clock stays as it is and the code and message are
    // passed on as HttpManager gave them.
    auto onError = [router, logged, fail, complete](int32_t code, const std::string& msg) {
        Logger::Error(fmt::format("网络请求错误, router= {0}, params= {1}, errCode= {2}, errMsg= {3}", router,
                                  logged, code, msg));
        if (fail) fail(code, msg);
        if (complete) complete();
    };
    Sdk::HttpManager::Instance().Post(url, body, headers, onAnswer, onError);
}

// ---- login ----

Sdk::LoginData KXHttp::ReadLogin(const Json& data) {
    Sdk::LoginData d;
    if (!data.is_object()) return d;
    d.token = Text(data, "token");
    d.userId = Text(data, "user_id");
    d.openId = Text(data, "openid");
    d.version = Text(data, "version");
    size_t dot = d.version.find('.');
    // Takes what follows the first dot: version "1.2.3" gives "2.3", and "12" gives an empty text.
    d.abTest = dot == std::string::npos ? std::string() : d.version.substr(dot + 1);
    d.avatar = Text(data, "avatar");
    d.nickname = Text(data, "nickname");
    d.gender = Int32(data, "gender");
    int64_t added = Int(data, "add_time");
    // Seconds become milliseconds. The upper bound keeps the product from overflowing; a time
    // outside the range reads as 0.
    d.regTime = added > 0 && added < INT64_MAX / 1000 ? added * 1000 : 0;
    d.isTest = Int(data, "is_white_list") == 1;
    d.isNew = Int(data, "is_new") == 1;
    return d;
}

// The code comes from the caller or, when that is empty, from the host's login. Both ways meet in
// toLogin, which adds the launch parameters and sends the request.
void KXHttp::Login(const std::string& loginCode, OnSuccess<const Sdk::LoginData&> success, OnFail fail) {
    auto toLogin = [this, success, fail](Json body) {
        const KXLaunchOptions& lo = KXUtil::GetLaunchOptionsSync();
        std::string appId = GF::kx ? GF::kx->GetAccountInfoSync().miniProgram.appId : std::string();
        body["ad_param"] = {{"advertiser_id", lo.advertiser_id},
                            {"channel", lo.etag},
                            {"ad_id", lo.ad_id},
                            {"creative_id", lo.creative_id},
                            {"group_id", lo.group_id},
                            {"request_id", lo.request_id},
                            {"appId", appId}};
        Req(
            Routers::LOGIN, body,
            [success, fail](const std::string& text) {
                Json data = Json::parse(text, nullptr, false);
                // An answer marked as success but without a token still fails, and the earlier
                // login data stays in place.
                if (!data.is_object() || Text(data, "token").empty()) {
                    if (fail) fail(-1, "网络返回数据为空");
                    return;
                }
                Sdk::LoginData d = ReadLogin(data);
                // Stored before the callback runs, so requests started from there already carry
                // the new token.
                DataProxy::loginData = d;
                if (success) success(d);
                Sdk::TKHelper::ReportLogin(d);
            },
            fail);
    };
    if (!loginCode.empty()) {
        toLogin(Json{{"code", loginCode}, {"pf", "kx"}});
        return;
    }
    if (!GF::kx) {
        if (fail) fail(-1, "no host bridge");
        return;
    }
    Bridge::LoginOption option;
    option.success = [toLogin](const Bridge::LoginResult& r) {
        Json body = {{"code", r.code}, {"pf", r.pf}};
        if (r.pf == "ks") body["is_old"] = r.is_old;
        toLogin(std::move(body));
    };
    option.fail = fail;
    GF::kx->Login(std::move(option));
}

void KXHttp::GetGameConfig(TextSuccess success, OnFail fail) {
    Req(Routers::CONFIG, Json{{"type", "json"}}, std::move(success), std::move(fail));
}

// ---- user data ----

void KXHttp::GetUserData(bool isOld, OnSuccess<const Json&> success, OnFail fail) {
    // The old route gets nothing beyond the envelope; the new one names the user and the parts to
    // load.
    Json body = Json::object();
    if (!isOld) {
        body["user_id"] = DataProxy::loginData ? DataProxy::loginData->userId : std::string();
        body["keys"] = {"base", "game", "report", "reg", "login"};
    }
    Req(
        isOld ? Routers::USER_DATA_INFO : Routers::USER_DATA_INFO_NEW, body,
        [isOld, success](const std::string& text) {
            Json doc = Json::parse(text, nullptr, false);
            // Stays null when the text is no object or the new route's "archives" is missing. That
            // still counts as success, so callers must handle null.
            Json answer = nullptr;
            if (doc.is_object()) {
                if (isOld)
                    answer = doc;
                else if (auto it = doc.find("archives"); it != doc.end() && it->is_object())
                    answer = *it;
            }
            if (success) success(answer);
        },
        std::move(fail));
}

// Brings two layouts to one result: new answers nest their entries under "base" and "game", old
// ones are flat and mark them by prefix.
Sdk::UserData KXHttp::ReadUserData(const Json& answer, bool isOld) {
    Sdk::UserData u;
    if (!answer.is_object()) return u;
    if (!isOld) {
        for (const char* part : {"base", "game"}) {
            auto it = answer.find(part);
            if (it == answer.end() || !it->is_object()) continue;
            Json& into = std::string(part) == "base" ? *u.baseData : *u.gameData;
            for (const auto& [key, value] : it->items()) into[key] = value;
        }
        return u;
    }
    auto starts = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
    // "base_level" becomes "level" in the base data. A bare name counts as game data but yields to
    // the prefixed one: with "game_gold" 5 and "gold" 3, gold ends as 5 in either order, since the
    // prefixed branch overwrites and the bare one checks first.
    for (const auto& [name, value] : answer.items()) {
        if (starts(name, "base_")) {
            (*u.baseData)[name.substr(5)] = value;
        } else if (starts(name, "game_")) {
            (*u.gameData)[name.substr(5)] = value;
        } else if (starts(name, "report_") || name == "login" || name == "reg") {
            continue;
        } else if (!u.gameData->contains(name)) {
            (*u.gameData)[name] = value;
        }
    }
    return u;
}

void KXHttp::GetGameData(bool isOld, OnSuccess<const Sdk::UserData&> success, OnFail fail) {
    GetUserData(
        isOld,
        [this, isOld, success](const Json& answer) {
            // Opened before the callback, so a SetGameData call made inside it can be sent at
            // once. A failed load doesn't touch the flag, and entries go on waiting.
            canSave = true;
            if (answer.is_null()) {
                if (success) success(Sdk::UserData{});
                return;
            }
            Sdk::UserData u = ReadUserData(answer, isOld);
            if (success) success(u);
            // If the callback has just started a save, the visit waits in tempSaveData and leaves
            // with the next one.
            SaveVisit(answer, isOld);
        },
        std::move(fail));
}

void KXHttp::SaveVisit(const Json& answer, bool isOld) {
    Json visit = Json::object();
    visit["version"] = DataProxy::loginData ? DataProxy::loginData->version : std::string();
    Bridge::AccountInfo account;
    Bridge::SystemInfo system;
    Bridge::LaunchOptions launch;
    if (GF::kx) {
        account = GF::kx->GetAccountInfoSync();
        system = GF::kx->GetSystemInfoSync();
        launch = GF::kx->GetLaunchOptionsSync();
    }
    Json query = Json::object();
    for (const auto& [k, v] : launch.query)
        if (k != "ad_params") query[k] = v;
    visit["clientVersion"] = account.miniProgram.version;
    visit["appVersion"] = system.version;
    visit["scene"] = launch.scene;
    visit["launchQuery"] = query;
    visit["orvaVersion"] = Sdk::kSdkVersion;
    visit["brand"] = system.brand;
    visit["model"] = system.model;
    // "reg" is written only when the loaded answer has none, so later visits go to "login" and
    // leave the first record alone. The empty prefix keeps these names outside the game data.
    DealGameData(Json{{answer.contains("reg") ? "login" : "reg", visit}}, "", isOld);
}

void KXHttp::SetGameData(const Json& data, bool isOld) {
    // "gold" is stored as "game_gold" for the old route and "game.gold" for the new one.
    DealGameData(data, isOld ? "game_" : "game.", isOld);
}

void KXHttp::DealGameData(const Json& data, const std::string& prefix, bool isOld) {
    if (data.is_object())
        for (const auto& [key, value] : data.items()) tempSaveData[prefix + key] = value;
    // A later value for a waiting key has replaced the earlier one by now, so only the latest is
    // sent.
    if (!canSave || tempSaveData.empty()) return;
    SaveGameData(isOld);
}

void KXHttp::SaveGameData(bool isOld) {
    // Closed until success or failure comes back. During a new login neither has run yet, so
    // entries keep gathering until the repeated save ends.
    canSave = false;
    Json sent = std::move(tempSaveData);
    tempSaveData = Json::object();
    Req(
        isOld ? Routers::USER_DATA_UPDATE : Routers::USER_DATA_UPDATE_NEW, Json{{"data", Dump(sent)}},
        [this, isOld](const std::string&) {
            canSave = true;
            // Sends what gathered meanwhile; the chain stops once a save ends with nothing
            // waiting.
            if (!tempSaveData.empty()) SaveGameData(isOld);
        },
        [this, sent](int32_t, const std::string&) {
            // A failure only puts entries back and starts no request, so a lost connection causes
            // no loop. The next SetGameData call sends them.
            for (const auto& [key, value] : sent.items())
                if (!tempSaveData.contains(key)) tempSaveData[key] = value;
            canSave = true;
        });
}

}  // namespace Korvex
