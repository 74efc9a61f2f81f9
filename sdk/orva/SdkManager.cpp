/*
 * Runs the SDK's session: Init checks the gid and starts the login, and a successful login sends
 * the dmp report and fetches the game config and user data. Callers who ask too early are queued
 * and answered when the result or the final failure arrives; later ones are served from the stored
 * copy. The flags loginIng, reqConfigIng and reqDataIng admit one request at a time and stay set
 * after success, so config and user data are fetched once per run. An expired session clears the
 * login data and logs in again, then repeats the calls that were refused.
 */
#include "sdk/orva/SdkManager.h"

#include <fmt/format.h>

#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXHttp.h"
#include "sdk/orva/KXUtil.h"
#include "sdk/orva/Logger.h"
#include "sdk/orva/MPConfig.h"
#include "sdk/orva/OrvaSdkSelfMono.h"
#include "sdk/orva/TKHelper.h"
#include "sdk/orva/TimeUtil.h"
#include "sdk/orva/ToolUtil.h"

namespace Korvex::Sdk {
namespace {
// The queue is swapped out before any callback runs, since a callback that queues again would
// otherwise change the deque being walked. Results must be stored before draining, so that a
// callback asking again is served at once.
template <typename Option, typename Run>
void Drain(std::deque<Option>& queue, Run run) {
    // Callbacks may queue again; those wait for the next answer.
    std::deque<Option> now;
    now.swap(queue);
    for (auto& o : now) run(o);
}
template <typename Option>
void FailAll(std::deque<Option>& queue, int32_t code, const std::string& msg) {
    Drain(queue, [&](Option& o) {
        if (o.fail) o.fail(code, msg);
        if (o.complete) o.complete();
    });
}
// List entries may be strings or numbers. Dumping a string would add quotes and break the
// comparison with an id, while the number 123 becomes "123".
std::string AsText(const Json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}
}  // namespace

SdkManager& SdkManager::Instance() {
    static SdkManager m;
    return m;
}

void SdkManager::ResetForTests() {
    // The object is assigned over, not replaced, so handlers that captured its address still point
    // at the live instance.
    Instance() = SdkManager();
    DataProxy::ResetForTests();
    MPConfig::ResetForTests();
    KXHttp::ResetForTests();
    TKHelper::ResetForTests();
    KXUtil::ResetForTests();
    ToolUtil::ResetForTests();
    TimeUtil::ResetForTests();
    Logger::SetLevel(LoggerLevel::OFF);
}

void SdkManager::Init(const SdkOption& option) {
    if (sdkInit) return;
    Logger::SetLevel(option.loggerLevel);
    Logger::Debug(std::string("SDK开始集成，版本= ") + kSdkVersion);
    if (option.gid.empty()) {
        Logger::Error("gid为空");
        return;
    }
    // The host code is the text before the first underscore: "tt_sulvo2" has it at index 2, which
    // gives "tt".
    size_t underscore = option.gid.find('_');
    if (underscore == std::string::npos) {
        Logger::Error("请填写正确的gid参数");
        return;
    }
    // Set only after the gid has passed both checks, so a refused Init can be called again with a
    // corrected one.
    sdkInit = true;
    DataProxy::gameConfig = {option.gid,  option.version,  false, option.gid.substr(0, underscore),
                             kSdkVersion, option.fixSdkVer};
    saveOld = option.fixSdkVer == 1;
    DataProxy::sdkMono = OrvaSdkSelfMono::Create();
    // Installed before the first login, so no request of this class goes out without a way to
    // handle an expired session.
    KXHttp::Instance().SetExpiryHandler([this](KXHttp::Retry retry, OnFail fail) { OnExpired(retry, fail); });
    if (option.shushu) TKHelper::Instance().SetOpen(true);
    Login(0, option.code);
}

// Makes up to MAX_RETRY + 1 attempts, errTime counting the failures so far. Waiting callers hear
// nothing of the failures in between; they are told only of success or of the last failure.
void SdkManager::Login(int32_t errTime, const std::string& loginCode) {
    if (loginIng) {
        Logger::Debug("正在登录中...");
        return;
    }
    loginIng = true;
    KXHttp::Instance().Login(
        loginCode,
        [this](const LoginData& d) {
            Logger::Debug("用户登录成功");
            // Stored before the queue is drained, so a callback that calls OnLoginResult again is
            // answered directly.
            orvaLoginData =
                Korvex::LoginData{d.userId, d.openId, d.abTest, d.nickname, d.avatar, d.regTime, d.isTest};
            Drain(loginCallbacks, [this](LoginOption& o) {
                if (o.success) o.success(*orvaLoginData);
                if (o.complete) o.complete();
            });
            SendDmp(true);
            // A queued callback may already have started this request, and after a repeated login
            // the flag is usually still set from the first fetch; the guard then makes this call
            // do nothing.
            GetGameConfig(0);
            GetGameData(0);
            // Moved to a local first, because a retry that finds the session expired again appends
            // to afterRelogin_ while this loop runs.
            auto waiting = std::move(afterRelogin_);
            afterRelogin_.clear();
            for (auto& [retry, fail] : waiting) retry();
        },
        [this, errTime, loginCode](int32_t code, const std::string& msg) {
            // Has to be cleared before the next attempt, or the guard at the top of Login would
            // turn it away.
            loginIng = false;
            if (errTime < MAX_RETRY) {
                Login(errTime + 1, loginCode);
                return;
            }
            FailAll(loginCallbacks, code, msg);
            Logger::Error(fmt::format("用户登录失败, ErrCode= {0}, ErrMsg= {1}", code, msg));
            auto waiting = std::move(afterRelogin_);
            afterRelogin_.clear();
            // Calls held back by the expired session can no longer be repeated, so each gets the
            // login's error through its own fail callback.
            for (auto& [retry, fail] : waiting)
                if (fail) fail(code, msg);
        });
}

// Saves the refused call, then starts one new login however many calls expire together. The first
// clears orvaLoginData and logs in; the next finds it empty with loginIng set and only joins the
// list. Both parts of the test are needed, as loginIng also stays set after a successful login.
void SdkManager::OnExpired(std::function<void()> retry, OnFail fail) {
    afterRelogin_.emplace_back(std::move(retry), std::move(fail));
    if (!orvaLoginData && loginIng) return;  // a login again is already running
    DataProxy::loginData.reset();
    orvaLoginData.reset();
    // Still set from the earlier success; left so, Login would return without sending anything.
    loginIng = false;
    Login(0, "");
}

void SdkManager::SendDmp(bool withLog) {
    KXHttp::Instance().Dmp(
        [withLog](const std::string&) {
            if (withLog) Logger::Debug("投放用户上报成功");
        },
        [withLog](int32_t code, const std::string& msg) {
            if (withLog) Logger::Error(fmt::format("投放用户上报失败, ErrCode= {0}, ErrMsg= {1}", code, msg));
        });
}

// Answers at once when logged in, otherwise queues the option. Before Init it simply waits for the
// login that Init starts; after a login that finally failed, a new call here begins another round
// of attempts.
void SdkManager::OnLoginResult(LoginOption option) {
    if (!option.success && !option.fail && !option.complete) return;  // the null option
    if (orvaLoginData) {
        if (option.success) option.success(*orvaLoginData);
        if (option.complete) option.complete();
        return;
    }
    loginCallbacks.push_back(std::move(option));
    if (sdkInit && !loginIng) Login(0, "");
}

void SdkManager::GetGameConfig(int32_t errTime) {
    if (reqConfigIng) return;
    reqConfigIng = true;
    KXHttp::Instance().GetGameConfig(
        [this](const std::string& text) {
            Logger::Debug("获取配置成功");
            Json cfg = Json::parse(text, nullptr, false);
            // Text that is not a JSON object counts as an empty config, so waiting callers still
            // get success, with "{}".
            if (!cfg.is_object()) cfg = Json::object();
            // Must run before the erasing below, which removes the "kxmp" entry it reads. The game
            // never sees the erased sections.
            DealKXMP(cfg);
            for (const char* key : {"gameCfg", "productCfg", "uiCfg", "dyztCfg", "abTest", "kxmp"})
                cfg.erase(key);
            cfgStr = cfg.dump();
            Drain(getGameConfigs, [this](GetGameConfigOption& o) {
                if (o.success) o.success(*cfgStr);
                if (o.complete) o.complete();
            });
        },
        [this, errTime](int32_t code, const std::string& msg) {
            // Released on failure only, which lets the retry, or a later request by the game, pass
            // the guard.
            reqConfigIng = false;
            if (errTime < MAX_RETRY) {
                GetGameConfig(errTime + 1);
                return;
            }
            Logger::Error(fmt::format("获取游戏配置失败, ErrCode= {0}, ErrMsg= {1}", code, msg));
            FailAll(getGameConfigs, code, msg);
        });
}

// Three cases: a stored config is handed over at once; when logged in, the option is queued and a
// request started unless one is running; before login, the option waits for the login and is
// queued from there.
void SdkManager::OnGameConfigRet(GetGameConfigOption option) {
    if (cfgStr) {
        if (option.success) option.success(*cfgStr);
        if (option.complete) option.complete();
    } else if (DataProxy::loginData) {
        getGameConfigs.push_back(std::move(option));
        GetGameConfig(0);
    } else {
        // Shared because both the success and the fail callback need the same option and
        // std::function requires captures that can be copied.
        auto shared = std::make_shared<GetGameConfigOption>(std::move(option));
        // The login option has no complete callback: the caller's own runs when the config arrives
        // or fails, not already at login.
        OnLoginResult({[this, shared](const Korvex::LoginData&) {
                           getGameConfigs.push_back(*shared);
                           GetGameConfig(0);
                       },
                       [shared](int32_t code, const std::string& msg) {
                           if (shared->fail) shared->fail(code, msg);
                           if (shared->complete) shared->complete();
                       },
                       {}});
    }
}

void SdkManager::GetGameData(int32_t errTime) {
    if (reqDataIng) return;
    reqDataIng = true;
    KXHttp::Instance().GetGameData(
        saveOld,
        [this](const UserData& u) {
            Logger::Debug("获取用户数据成功");
            // This same dictionary goes to every caller, now and later, so a change made by one
            // holder is seen by the others.
            gameData = u.gameData;
            baseData = u.baseData;
            Drain(getDataCallbacks, [this](GetGameDataOption& o) {
                if (o.success) o.success(gameData);
                if (o.complete) o.complete();
            });
        },
        [this, errTime](int32_t code, const std::string& msg) {
            reqDataIng = false;
            if (errTime < MAX_RETRY) {
                GetGameData(errTime + 1);
                return;
            }
            Logger::Error(fmt::format("获取用户数据失败, ErrCode= {0}, ErrMsg= {1}", code, msg));
            FailAll(getDataCallbacks, code, msg);
        });
}

// Takes the same three routes as OnGameConfigRet, but hands out the shared dictionary instead of a
// text copy.
void SdkManager::OnGameDataRet(GetGameDataOption option) {
    if (gameData) {
        if (option.success) option.success(gameData);
        if (option.complete) option.complete();
    } else if (DataProxy::loginData) {
        getDataCallbacks.push_back(std::move(option));
        GetGameData(0);
    } else {
        auto shared = std::make_shared<GetGameDataOption>(std::move(option));
        OnLoginResult({[this, shared](const Korvex::LoginData&) {
                           getDataCallbacks.push_back(*shared);
                           GetGameData(0);
                       },
                       [shared](int32_t code, const std::string& msg) {
                           if (shared->fail) shared->fail(code, msg);
                           if (shared->complete) shared->complete();
                       },
                       {}});
    }
}

// Turns test mode on when the player's id is in the "dmpTest" list of the config. Without a "kxmp"
// entry the mode stays as it was; with one, a missing list or an unlisted id turns it off.
void SdkManager::DealKXMP(const Json& config) {
    auto kxmp = config.find("kxmp");
    if (kxmp == config.end()) return;
    std::string id;
    // openId is preferred, and userId is used only when openId is empty, so the list is compared
    // with one id per player.
    if (orvaLoginData) id = orvaLoginData->openId.empty() ? orvaLoginData->userId : orvaLoginData->openId;
    bool on = false;
    if (kxmp->is_object())
        if (auto list = kxmp->find("dmpTest"); list != kxmp->end() && list->is_array() && !id.empty())
            for (const Json& e : *list)
                if (AsText(e) == id) on = true;
    MPConfig::orvaTest = on;
    if (!on) return;
    SendDmp(false);
    // Repeat 0 keeps the report coming. The fixed key means that a second pass restarts this timer
    // instead of adding another.
    if (auto* mono = DataProxy::sdkMono.Get())
        mono->AddTimer(kTestTimer, kTestReportMs, 0, [this] { PrintTestMsg(); });
}

std::string SdkManager::PrintTestMsg() {
    auto b = [](bool v) { return v ? "True" : "False"; };
    std::string text = fmt::format("直投激活上报：{0}\n", b(MPConfig::reportInit)) +
                       fmt::format("直投广告上报：{0}\n", b(MPConfig::reportAd));
    for (const auto& [route, count] : MPConfig::netTimes) text += fmt::format("{0}>{1}次\n", route, count);
    if (GF::kx) GF::kx->ShowModal({text, "OrvaSDK测试结果"});
    // Counts start afresh after each report, so every one covers the time since the last; the two
    // report flags are left as they are.
    MPConfig::netTimes.clear();
    return text;
}

// Reads the other way round from its name: true means login data is present and the call may go
// ahead. On false, callers drop the call.
bool SdkManager::NeedLogin() const {
    if (DataProxy::loginData) return true;
    Logger::Debug("SDK初始化未完成，请确保初始化完成后调用");
    return false;
}

void SdkManager::SetUserData(const Json& data) {
    if (NeedLogin()) KXHttp::Instance().SetGameData(data, saveOld);
}

void SdkManager::ReportUserInfo(const UserInfo& info) {
    if (NeedLogin()) KXHttp::Instance().ReportUserInfo(info);
}

// Sends now when logged in, otherwise after the login. The login option has no fail callback, so a
// report waiting on a login that fails is dropped.
void SdkManager::ReportAd(bool complete) {
    auto send = [complete] {
        KXHttp::Instance().ReportAd(
            complete, [](const std::string&) { Logger::Debug("广告上报成功"); },
            [](int32_t code, const std::string& msg) {
                Logger::Error(fmt::format("广告上报失败,ErrCode= {0}, ErrMsg= {1}", code, msg));
            });
    };
    if (DataProxy::loginData)
        send();
    else
        OnLoginResult({[send](const Korvex::LoginData&) { send(); }, {}, {}});
}

// The first successful answer is kept for the run, while a failure is not, so the next call asks
// again. Calls made before an answer arrives each send their own request.
void SdkManager::GetUserProvince(GetProvinceDataOption option) {
    if (provinceData) {
        if (option.success) option.success(*provinceData);
        if (option.complete) option.complete();
        return;
    }
    KXHttp::Instance().GetUserProvince(
        [this, option](const ProvinceData& p) {
            provinceData = p;
            if (option.success) option.success(p);
            if (option.complete) option.complete();
        },
        [option](int32_t code, const std::string& msg) {
            if (option.fail) option.fail(code, msg);
            if (option.complete) option.complete();
        });
}

namespace {
// Wraps an option as a success callback, running complete after success. The option is copied into
// the closure because the answer may come after the caller's object is gone. List cannot be
// deduced from the argument, so callers name both types.
template <typename Option, typename List>
OnSuccess<const List&> Succeed(const Option& o) {
    return [o](const List& list) {
        if (o.success) o.success(list);
        if (o.complete) o.complete();
    };
}
template <typename Option>
OnFail Failed(const Option& o) {
    return [o](int32_t code, const std::string& msg) {
        if (o.fail) o.fail(code, msg);
        if (o.complete) o.complete();
    };
}
}  // namespace

void SdkManager::GetProvinceList(GetProvinceRankOption o) {
    KXHttp::Instance().GetProvinceList(o.type, o.timeType, o.round,
                                       Succeed<GetProvinceRankOption, std::vector<ProvinceRankData>>(o),
                                       Failed(o));
}

void SdkManager::AddProvinceData(const ProvinceRankOption& o) {
    KXHttp::Instance().AddProvinceData(o.type, o.timeType, o.num);
}

void SdkManager::GetRankList(GetRankOption o) {
    KXHttp::Instance().GetRankList(o.type, o.limit, Succeed<GetRankOption, std::vector<RankData>>(o),
                                   Failed(o));
}

// Kinds 0, 1 and 2 take their duration from the end of the day, week or month, worked out at the
// time of the call.
void SdkManager::ChangeRankData(const RankOption& o, int32_t kind) {
    int64_t duration = kind == 0   ? TimeUtil::SecondsToDayEnd()
                       : kind == 1 ? TimeUtil::SecondsToWeekEnd()
                       : kind == 2 ? TimeUtil::SecondsToMonthEnd()
                                   : TimeUtil::NowSeconds() + 31536000;
    KXHttp::Instance().ChangeRankData(o.type, o.valueType, o.num, duration, o.rankData, o.limit);
}

void SdkManager::SetZWData(int32_t scene, const std::vector<std::string>& contentIds, int64_t timestamp,
                           const std::string& extra) {
    if (NeedLogin()) KXHttp::Instance().SetZWData(scene, contentIds, timestamp, extra);
}

// Without login data it returns before any request, and none of the option's callbacks run.
void SdkManager::GetPersonRankList(GetRankOption o) {
    if (!NeedLogin()) return;
    KXHttp::Instance().GetPersonRankList(o.type, o.timeType, o.limit, o.round,
                                         Succeed<GetRankOption, std::vector<RankData>>(o), Failed(o));
}

void SdkManager::ChangePeronRankData(const RankOption& o) {
    if (NeedLogin())
        KXHttp::Instance().ChangePersonRankData(o.type, o.valueType, o.num, o.timeType, o.rankData, o.limit);
}

// Goes straight to KXHttp with no login check, queue or retry at this level.
void SdkManager::Req(const std::string& router, const Json& param, OnSuccess<const std::string&> success,
                     OnFail fail) {
    KXHttp::Instance().Req(router, param, std::move(success), std::move(fail));
}

}  // namespace Korvex::Sdk
