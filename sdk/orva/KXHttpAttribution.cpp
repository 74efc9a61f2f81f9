// Advertising attribution reports: the activation of an advertised player and the adverts watched.
#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

#include "engine/time/Clock.h"
#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXHttp.h"
#include "sdk/orva/KXUtil.h"
#include "sdk/orva/MPConfig.h"
#include "sdk/orva/ToolUtil.h"

namespace Korvex {
namespace {
using Sdk::DataProxy;
using Sdk::MPConfig;

void ShowTestModal(const std::string& content) {
    if (GF::kx) GF::kx->ShowModal({content, "OrvaSDK测试"});
}
// The report bodies name their own versions, replacing the envelope's.
Json ReportBase() {
    // The uid is empty before login. The os field is 1 on iOS and 2 elsewhere.
    return Json{{"v", "1.0.0"},
                {"version", "1.0.0"},
                {"uid", DataProxy::loginData ? DataProxy::loginData->userId : std::string()},
                {"os", Sdk::ToolUtil::IsIOS() ? 1 : 2}};
}
// Local date and time the way the JSON writer renders a date: "2026-12-23T10:00:00.000+08:00".
std::string LocalDateText() {
    // One clock reading feeds both the date fields and the offset, so they describe the same
    // moment.
    double now = eng::Clock::NowUnix();
    eng::LocalDateTime t = eng::Clock::ToLocal(now);
    std::time_t whole = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_gmtoff is in seconds and includes daylight saving time: 28800 gives 480 minutes, printed
    // as +08:00.
    long offset = local.tm_gmtoff / 60;  // minutes east of universal time
    // The sign is printed on its own and the parts as absolute values: -210 minutes becomes
    // "-03:30", where plain division would put a minus on both parts.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", t.year, t.month, t.day,
                       t.hour, t.minute, t.second, t.millisecond, offset < 0 ? '-' : '+',
                       std::labs(offset) / 60, std::labs(offset) % 60);
}
}  // namespace

// Chooses route and fields by platform. Without a clue token, or on a platform other than "tt" and
// "ks", it calls fail with -1 and sends nothing.
void KXHttp::Dmp(TextSuccess success, OnFail fail) {
    const std::string& pf = DataProxy::gameConfig.pf;
    const KXLaunchOptions& lo = KXUtil::GetLaunchOptionsSync();
    Json body = ReportBase();
    const char* route = nullptr;
    if (pf == "tt") {
        if (lo.clue_token.empty()) {
            if (fail) fail(-1, "没有获取到启动参数，非头条投放场景，请忽略该错误消息");
            return;
        }
        // The clue token travels as "click_id" here, while the "ks" body keeps it under its own
        // name.
        body.update(Json{{"click_id", lo.clue_token},
                         {"channel", lo.etag},
                         {"creative_id", lo.creative_id},
                         {"advertiser_id", lo.advertiser_id},
                         {"ad_id", lo.ad_id},
                         {"request_id", lo.request_id},
                         {"group_id", lo.group_id},
                         {"event_type", "active"}});
        route = Routers::DY_REPORT;
    } else if (pf == "ks") {
        if (lo.clue_token.empty()) {
            if (fail) fail(-1, "没有获取到启动参数，非快手投放场景，请忽略该错误消息");
            return;
        }
        body.update(Json{{"clue_token", lo.clue_token},
                         {"creative_id", lo.creative_id},
                         {"advertiser_id", lo.advertiser_id},
                         {"ad_id", lo.ad_id},
                         {"group_id", lo.group_id},
                         {"channel", "kuaishou"},
                         {"event_type", "1"}});
        route = Routers::KS_REPORT;
    } else {
        if (fail) fail(-1, "当前平台无需激活上报");
        return;
    }
    // The flag and the dialog show that the call was reached; they are set before the request has
    // an answer.
    if (MPConfig::orvaTest) {
        MPConfig::reportInit = true;
        ShowTestModal("直投激活上报调用成功");
    }
    Req(route, body, std::move(success), std::move(fail));
}

// Platforms other than "tt" and "ks" send this first report to the general video route.
void KXHttp::ReportAd(bool complete, TextSuccess success, OnFail fail) {
    const std::string& pf = DataProxy::gameConfig.pf;
    Json body = ReportBase();
    body.update(Json{{"uvid", "1"},
                     {"video_id", "default"},
                     {"video_name", "默认视频"},
                     {"video_type", "1"},
                     {"scene", KXUtil::GetLaunchOptionsSync().scene}});
    const char* route = Routers::VIDEO;
    if (pf == "tt") {
        route = Routers::DY_ZT;
    } else if (pf == "ks") {
        route = Routers::KS_ZT;
        body["channel"] = "kuaishou";
    }
    if (MPConfig::orvaTest) {
        MPConfig::reportAd = true;
        ShowTestModal(std::string("广告事件上报成功，上报类型为: ") + (complete ? "观看完成" : "中途退出"));
    }
    // The follow-up hangs on the complete callback, so it leaves after the first report has ended,
    // whether that succeeded or failed. An advert broken off early sends only the first report.
    // The follow-up has no callbacks, so its outcome shows only in the log.
    Req(route, body, std::move(success), std::move(fail), [this, complete] {
        if (!complete) return;
        Req(Routers::VIDEO,
            Json{{"uvid", "1"},
                 {"video_id", "default"},
                 {"video_name", "默认视频"},
                 {"video_type", "3"},
                 {"ecpm", "0"},
                 {"timestamp", LocalDateText()}},
            {}, {});
    });
}

}  // namespace Korvex
