/*
 * Finds the servers for a player and carries save texts to and from the cloud. GetConfigUrl comes
 * first, as it fills configData and OAuthUrl; Login needs OAuthUrl, and SetServerAPI combines
 * configData with the open id to set the ApiUrl that GetData and UpdateData post to. Answers
 * arrive in callbacks that capture `this`, so the object must outlive its requests.
 */
#include "data/ServerAsk.h"

#include <fmt/format.h>

#include "base/Common.h"
#include "data/BuildSettings.h"
#include "data/HttpManager.h"
#include "data/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
using JsonFields::Json;

// Keeps only the strings of an array: ["a", 5, "b"] gives a and b. A missing or non-array field
// leaves `out` untouched.
void ReadTexts(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
}

// The parser stores a negative number as signed, so -1 fails the first test.
bool IsU32(const Json& v) { return v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX; }

// Returns a random element by reference, so the list must not be empty; the callers check that
// first.
template <typename T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

std::optional<RspConfigData> RspConfigData::Parse(const std::string& text) {
    // With exceptions switched off, bad text yields a discarded value, tested on the next line.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RspConfigData d;
    // A missing or oversized modnum stays 0, which RoutingNumber takes as "do not reduce".
    if (auto it = j.find("modnum"); it != j.end() && IsU32(*it)) d.modnum = it->get<uint32_t>();
    if (auto it = j.find("groupsInfo"); it != j.end() && it->is_array()) {
        // Groups keep the order of the answer, which matters because SetServerAPI stops at the
        // first match.
        for (auto& g : *it) {
            if (!g.is_object()) continue;
            RspConfigItem item;
            JsonFields::Read(g, "GroupID", item.GroupID);
            if (auto a = g.find("allow_nums"); a != g.end() && a->is_array())
                for (auto& n : *a)
                    if (IsU32(n)) item.allow_nums.push_back(n.get<uint32_t>());
            ReadTexts(g, "groud_url", item.groud_url);
            d.groupsInfo.push_back(std::move(item));
        }
    }
    ReadTexts(j, "OAuth", d.OAuth);
    ReadTexts(j, "ranking", d.ranking);
    return d;
}

std::optional<RspUserData> RspUserData::Parse(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto ret = j.find("ret");
    // The range is tested before the conversion, which would cut 4294967296 down to 0, the success
    // code.
    if (ret == j.end() || !ret->is_number_integer() || *ret < INT32_MIN || *ret > INT32_MAX) return std::nullopt;
    RspUserData d;
    d.ret = ret->get<int32_t>();
    JsonFields::Read(j, "msg", d.msg);
    return d;
}

ServerAsk& ServerAsk::single() {
    static ServerAsk instance = [] {
        ServerAsk s;
        s.cfgUrls = BuildSettings::TextList("cfgUrls");
        return s;
    }();
    return instance;
}

void ServerAsk::ResetForTests() {
    // The dialog hook is wired from outside, so it is carried over the reset; the open id goes
    // back to "local".
    auto keep = std::move(single().showRetry);
    single() = ServerAsk{};
    single().cfgUrls = BuildSettings::TextList("cfgUrls");
    single().showRetry = std::move(keep);
}

bool ServerAsk::IsValidOpenId(const std::string& id) {
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return !id.empty();
}

// A rejected id leaves the current one in force.
void ServerAsk::SetOpenId(std::string id) {
    // The id names save files: keep it to characters that cannot leave the data folder.
    if (id.empty()) {
        eng::Log::Error("open id rejected: empty");
        return;
    }
    if (!IsValidOpenId(id)) {
        eng::Log::Error("open id rejected: it may hold only letters, digits, '-' and '_'");
        return;
    }
    openId_ = std::move(id);
}

void ServerAsk::GetConfigUrl(std::function<void()> success, std::function<void(const std::string&)> fail) {
    // With no server to ask this counts as success, and configData stays as it was.
    if (!SERVER_OPEN || cfgUrls.empty()) {
        eng::Log::Info("<color=#00FFFF>服务器未开启</color>");
        if (success) success();
        return;
    }
    // Cleared before the request, so UpdateData refuses to send until SetServerAPI has picked an
    // address again.
    ApiUrl.clear();
    auto http = std::make_shared<HttpManager::HttpBase>();
    http->url = Pick(cfgUrls);
    http->onComplete = [this, success, fail](const std::string& body) {
        // An unreadable answer does not erase an earlier configuration; `fail` runs only when
        // there is none at all.
        if (auto parsed = RspConfigData::Parse(body)) configData = std::move(parsed);
        if (!configData) {
            if (fail) fail("服务器配置解析错误(1)");
            return;
        }
        if (!configData->OAuth.empty()) OAuthUrl = Pick(configData->OAuth);
        if (!configData->ranking.empty()) RankUrl = Pick(configData->ranking);
        if (success) success();
    };
    http->onError = [fail](const std::string& error) {
        eng::Log::Error(error);
        if (fail) fail(error);
    };
    HttpManager::Request(http);
}

// An id ending in '7' (code 55) with modnum 10 gives route 5. Ids that SetOpenId accepts are ASCII
// and end in a single byte; the longer forms serve other callers.
uint32_t ServerAsk::RoutingNumber(const std::string& openId, uint32_t modnum) {
    if (openId.empty()) return 0;
    // Decode the last UTF-8 character; above U+FFFF its last UTF-16 unit is the low surrogate.
    size_t start = openId.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(openId[start]) & 0xC0) == 0x80) --start;
    auto lead = static_cast<unsigned char>(openId[start]);
    // The lead byte tells the sequence length, and the mask keeps its payload bits. Each following
    // byte adds six: C3 A9 gives 3, then 3 * 64 + 41 = 233.
    uint32_t cp = lead < 0x80 ? lead : lead < 0xE0 ? lead & 0x1F : lead < 0xF0 ? lead & 0x0F : lead & 0x07;
    for (size_t i = start + 1; i < openId.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(openId[i]) & 0x3F);
    // For U+1F600 the offset is 0xF600, its low ten bits are 0x200, and the unit is 0xDE00.
    uint32_t unit = cp > 0xFFFF ? 0xDC00 + ((cp - 0x10000) & 0x3FF) : cp;
    return modnum == 0 ? unit : unit % modnum;
}

void ServerAsk::SetServerAPI() {
    if (!configData) return;
    if (openId_.empty()) {
        eng::Log::Error("SetServerAPI: open id is empty");
        return;
    }
    uint32_t route = RoutingNumber(openId_, configData->modnum);
    for (const RspConfigItem& group : configData->groupsInfo) {
        // The first group listing the route decides, even when it has no addresses. If none lists
        // it, ApiUrl stays unchanged.
        bool serves = std::find(group.allow_nums.begin(), group.allow_nums.end(), route) != group.allow_nums.end();
        if (!serves) continue;
        if (group.groud_url.empty()) {
            eng::Log::Errorf("SetServerAPI: group {0} has no groud_url", group.GroupID);
            return;
        }
        ApiUrl = Pick(group.groud_url);
        return;
    }
}

std::string ServerAsk::SaveName(int area, bool isUnion) const {
    return SaveNameFor(openId_, area, isUnion);
}

// The union flag wins over the area, and an area of 0 or less gives the plain name. Id "a1" with
// area 2 becomes "tarnwick+a1+2"; a valid id cannot contain the '+' separator.
std::string ServerAsk::SaveNameFor(const std::string& openId, int area, bool isUnion) {
    if (isUnion) return std::string(gameId) + "+" + openId + "+union";
    if (area > 0) return fmt::format("{0}+{1}+{2}", gameId, openId, area);
    return std::string(gameId) + "+" + openId;
}

std::string ServerAsk::ReqJson(const std::string& dt, int area, bool isUnion) const {
    return ReqJsonFor(openId_, dt, area, isUnion);
}

std::string ServerAsk::ReqJsonFor(const std::string& openId, const std::string& dt, int area, bool isUnion) {
    std::string openid = SaveNameFor(openId, area, isUnion);
    // Read once, because the body and the sign must carry the same time.
    int64_t timestamp = GetNowTimeMilliseconds();
    std::string suffix = BuildSettings::Text("cloudSignSuffix");
    if (suffix.empty()) eng::Log::Error("cloudSignSuffix is not set: the cloud-save service will refuse the sign");
    // The suffix enters the sign only through this inner hash and is not part of the body.
    std::string inner = MD5(openid + suffix);
    Json j = Json::object();
    j["openid"] = openid;
    j["timestamp"] = timestamp;
    j["sign"] = MD5(openid + std::to_string(timestamp) + inner);
    j["data"] = dt;
    // Invalid UTF-8 in the save text becomes a replacement character; the default handler would
    // throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Without a dialog hook the request ends in the log: it is not repeated and its success callback
// does not run.
void ServerAsk::Retry(const std::string& mes, std::function<void()> again) {
    if (showRetry)
        showRetry(mes, std::move(again));
    else
        eng::Log::Error("no dialog service for the cloud-save retry: " + mes);
}

void ServerAsk::Login(const std::string& code, std::function<void(const std::string&)> success,
                      std::function<void(const std::string&)> fail) {
    if (OAuthUrl.empty()) {
        if (fail) fail("登录地址未配置");
        return;
    }
    Json body = Json::object();
    body["code"] = code;
    auto http = HttpManager::JsonPost(OAuthUrl, body.dump(-1, ' ', false, Json::error_handler_t::replace));
    http->onComplete = [success, fail](const std::string& answer) {
        auto rsp = RspUserData::Parse(answer);
        // The open id travels in `msg`, so an empty one is a failure even when ret is 0.
        if (rsp && rsp->ret == 0 && !rsp->msg.empty()) {
            if (success) success(rsp->msg);
        } else if (fail) {
            fail(fmt::format("登录失败，错误代码: {0}", rsp ? rsp->ret : -1));
        }
    };
    http->onError = [fail](const std::string& error) {
        eng::Log::Error("login: " + error);
        if (fail) fail("登录失败");  // the transport's own words stay in the log
    };
    HttpManager::Request(http);
}

void ServerAsk::GetData(int area, std::function<void(const std::string&)> success, bool isUnion) {
    // With the cloud switched off, `success` gets an empty text before this call returns.
    if (!SERVER_OPEN) {
        eng::Log::Info("<color=#00FFFF>云存储没有打开</color>");
        if (success) success("");
        return;
    }
    // Captured by value, since the button may be pressed long after this call has returned. The
    // repeat builds a new request, with a fresh timestamp and sign and the ApiUrl and open id of
    // that moment.
    auto again = [this, area, success, isUnion] { GetData(area, success, isUnion); };
    auto http = HttpManager::JsonPost(ApiUrl + "?cmd=TCget", ReqJson("", area, isUnion));
    http->onComplete = [this, success, again](const std::string& body) {
        auto rsp = RspUserData::Parse(body);
        if (rsp && rsp->ret == 0) {
            if (success) success(rsp->msg);
            return;
        }
        // An answer that cannot be read counts as a failed read, code -1.
        Retry(fmt::format("获取云端存档失败，请重试!\n错误代码: {0}", rsp ? rsp->ret : -1), again);
    };
    http->onError = [this, again](const std::string& error) {
        eng::Log::Error(error);
        Retry("获取云端存档失败，请重试!\n错误代码: " + error, again);
    };
    HttpManager::Request(http);
}

void ServerAsk::UpdateData(const std::string& json, int area, std::function<void()> success, bool isUnion) {
    if (!SERVER_OPEN) {
        eng::Log::Info("云存储没有打开");
        if (success) success();
        return;
    }
    // This refusal and the next are only logged: neither `success` nor the retry dialog follows.
    if (json.empty()) {
        eng::Log::Error("UpdateData json 为空");
        return;
    }
    if (ApiUrl.empty()) {
        eng::Log::Error("UpdateData apiurl 未配置");
        return;
    }
    auto http = HttpManager::JsonPost(ApiUrl + "?cmd=TCset", ReqJson(json, area, isUnion));
    eng::Log::Info(fmt::format("UpdateData [POST] [size:{0:.2f} KB]", static_cast<double>(http->data.size()) / 1024.0));
    // Holds its own copy of the save text, so a retry sends what was passed in here, not a newer
    // state.
    auto again = [this, json, area, success, isUnion] { UpdateData(json, area, success, isUnion); };
    http->onComplete = [this, success, again](const std::string& body) {
        // A refused write (ret not 0, or no readable answer) is not a stored save.
        auto rsp = RspUserData::Parse(body);
        if (!rsp || rsp->ret != 0) {
            eng::Log::Error("失败" + body);
            Retry("网络异常，请重试！", again);
            return;
        }
        eng::Log::Info("完成" + body);
        if (success) success();
    };
    http->onError = [this, again](const std::string& error) {
        eng::Log::Info("失败" + error);
        Retry("网络异常，请重试！", again);
    };
    HttpManager::Request(http);
}

// Empty input gives an empty text, not the digest of zero bytes.
std::string ServerAsk::MD5(const std::string& str) {
    if (str.empty()) return "";
    return Common::single().MD5(str);
}

int64_t ServerAsk::GetNowTimeMilliseconds() {
    return Common::single().GetNowTimeMilliseconds();
}
