/*
 * Turns SDK events into JSON records, queues them and posts them in batches to the collection
 * address. The event methods funnel into Report, which stamps each record with the account id and
 * local time, then either sends at once or leaves the sending to a delayed DealReport. Login sets
 * the account id, and until then Report drops what it is given. DealReport empties the shared
 * queue before posting, and a failed post puts its records back at the front, so their order
 * survives.
 */
#include "sdk/orva/TKHelper.h"

#include <fmt/format.h>

#include "engine/time/Clock.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/HttpManager.h"
#include "sdk/orva/KXUtil.h"
#include "sdk/orva/Logger.h"
#include "sdk/orva/OrvaSdkSelfMono.h"
#include "sdk/orva/OrvaSettings.h"

namespace Korvex::Sdk {

TKHelper& TKHelper::Instance() {
    static TKHelper h;
    return h;
}

void TKHelper::ResetForTests() {
    TKHelper& h = Instance();
    h.open = false;
    h.accountId.clear();
    h.ssData.clear();
}

// An unlisted host code gives 0 rather than an error, so the record still goes out.
int32_t TKHelper::GetSSChanel(const std::string& pf) {
    if (pf == "wx") return 101;
    if (pf == "tt") return 102;
    if (pf == "ks") return 106;
    if (pf == "bili") return 107;
    return 0;
}

// Fields are zero-padded to a fixed width: month 3 prints as "03" and 45 ms as ".045".
std::string TKHelper::LocalTimeText() {
    eng::LocalDateTime t = eng::Clock::NowLocal();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second, t.millisecond);
}

// Switching off leaves the online timer in place; its ticks then end in Report, which returns
// while `open` is false.
void TKHelper::SetOpen(bool on) {
    if (!open && !on) return;
    open = on;
    if (on)
        if (auto* mono = DataProxy::sdkMono.Get())
            mono->AddTimer(kOnlineTimer, kOnlineMs, 0, [] { Instance().ReportOnline(); });
}

void TKHelper::ReportOnline() {
    // Each tick reports the interval itself, 180000 / 1000 = 180 seconds, not a measured session
    // length.
    LineEvent(kOnlineMs / 1000);
}
void TKHelper::LineEvent(int64_t time) {
    ReportEvent("online_estimate", Json{{"#duration", time}});
}
void TKHelper::LoadComplete(int64_t time) {
    ReportEvent("load_success", Json{{"#duration", time}});
}
void TKHelper::ReportEvent(const std::string& name, const Json& properties) {
    Report("track", name, properties, false);
}
// Here `name` goes out as the record's type and the event name stays null, the reverse of
// ReportEvent, whose type is fixed to "track".
void TKHelper::ReportUserInfo(const std::string& name, const Json& properties, bool exit) {
    Report(name, nullptr, properties, exit);
}

void TKHelper::Report(const std::string& type, const Json& event_name, const Json& properties, bool exit) {
    if (!open || accountId.empty()) return;
    Json record = Json::object();
    record["account_id"] = accountId;
    record["type"] = type;
    record["event_name"] = event_name;
    // Anything but an object, such as the nullptr passed for "register", is stored as null.
    record["properties"] = properties.is_object() ? properties : Json(nullptr);
    record["time"] = LocalTimeText();
    ssData.push_back(std::move(record));
    if (ssData.size() > kMaxQueued) {
        size_t drop = ssData.size() - kMaxQueued;
        ssData.erase(ssData.begin(), ssData.begin() + static_cast<std::ptrdiff_t>(drop));
        Logger::Warn(fmt::format("数数上报队列已满, 丢弃最早的 {0} 条", drop));
    }
    if (exit) {
        // Without the timer host a non-urgent record just stays queued until some later call
        // reaches DealReport.
        DealReport();
    } else if (auto* mono = DataProxy::sdkMono.Get()) {
        mono->AddTimer(kBatchTimer, kBatchDelayMs, 1, [] { Instance().DealReport(); });
    }
}

void TKHelper::DealReport() {
    if (!open || ssData.empty()) return;
    std::vector<Json> batch = std::move(ssData);
    // A moved-from vector has an unspecified content, so the clear is what guarantees an empty
    // queue for records arriving during the post.
    ssData.clear();
    Json body = Json::object();
    body["gid"] = DataProxy::gameConfig.gid;
    body["version"] = DataProxy::gameConfig.v;
    body["data"] = batch;
    HttpManager::Instance().Post(
        OrvaSettings::CollectUrl(), body, {},
        [](const std::string& answer) { Logger::Debug("数数上报结果：" + answer); },
        [batch](int32_t code, const std::string& msg) {
            Logger::Debug(fmt::format("数数上报失败, errCode={0}, errMsg={1}", code, msg));
            // Back in front of what queued meanwhile, to leave with the next batch.
            TKHelper& h = Instance();
            h.ssData.insert(h.ssData.begin(), batch.begin(), batch.end());
            // With 300 records returned to 1900 queued ones, the total of 2200 loses its first
            // 200, which are the oldest of the returned batch.
            if (h.ssData.size() > kMaxQueued)
                h.ssData.erase(h.ssData.begin(),
                               h.ssData.begin() + static_cast<std::ptrdiff_t>(h.ssData.size() - kMaxQueued));
        });
}

void TKHelper::RegisterEvent(const RegisterParam& p) {
    // Must precede the Report calls, which discard records while the account id is empty.
    accountId = p.uuid;
    Report("track", "register", nullptr, false);
    const KXLaunchOptions& lo = KXUtil::GetLaunchOptionsSync();
    Json props = {{"gid", DataProxy::gameConfig.gid},
                  {"openid", p.openId},
                  {"channel", GetSSChanel(p.channel)},
                  {"register_time", p.regTime},
                  {"first_login_time", p.regTime},
                  {"tag_id", lo.tag_id},
                  {"channel_id", lo.channel_id},
                  {"from_advertiser_id", lo.advertiser_id},
                  {"from_ad_id", lo.ad_id},
                  {"from_creative_id", lo.creative_id},
                  {"from_scene", lo.scene},
                  {"ab_test", p.abTest},
                  {"reg_cfg_version", p.cfgVersion},
                  {"reg_game_version", p.gameVersion}};
    // Nothing is sent from here directly; in ReportLogin the LoginEvent that follows flushes these
    // records together with its own.
    Report("user_setOnce", nullptr, props, false);
}

void TKHelper::LoginEvent(const LoginParam& p) {
    accountId = p.uuid;
    Report("track", "login", Json{{"from_scene", KXUtil::GetLaunchOptionsSync().scene}}, false);
    Json props = {{"gid", DataProxy::gameConfig.gid},  {"openid", p.openId},
                  {"channel", GetSSChanel(p.channel)}, {"register_time", p.regTime},
                  {"first_login_time", p.regTime},     {"last_login_time", p.loginTime},
                  {"login_cfg_version", p.cfgVersion}, {"login_game_version", p.gameVersion}};
    Report("user_set", nullptr, props, false);
    // Sends without waiting for the batch timer; if that timer still fires later, it finds an
    // empty queue and returns.
    DealReport();
}

// The account id is the game id, an underscore and the open id, or the user id when the open id is
// empty: "g1" with user "u7" gives "g1_u7". Registration runs first so that its records stand
// ahead of the login's in the same batch.
void TKHelper::ReportLogin(const LoginData& d) {
    const GameConfig& g = DataProxy::gameConfig;
    std::string uuid = g.gid + "_" + (d.openId.empty() ? d.userId : d.openId);
    if (d.isNew) Instance().RegisterEvent({uuid, d.openId, g.pf, d.regTime, d.abTest, d.version, g.v});
    // The login answer carries no login time; the moment the answer arrived stands for it.
    Instance().LoginEvent(
        {uuid, d.openId, g.pf, 0, d.regTime, eng::Clock::NowUnixMillis(), d.abTest, d.version, g.v});
}

}  // namespace Korvex::Sdk
