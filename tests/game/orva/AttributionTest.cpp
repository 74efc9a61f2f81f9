// Advertising attribution: the launch parameters of each host, the activation report with and
// without a click id, and the advert reports.
#include <regex>
#include <tuple>

#include "OrvaFixture.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXUtil.h"

using Korvex::KXLaunchOptions;
using Korvex::KXUtil;

// Checks attribution in two stages: first the pure functions that split a launch query and map it
// to launch options for a host, then whole SDK starts against the test server. The started tests
// set up the host, start the SDK, wait for the login and settle, then read back the reports the
// server recorded. The server keeps its list across restarts of the SDK within a test, so they
// compare with a count taken beforehand.
TEST(KXUtilTest, LaunchParametersByHost) {
    struct Case {
        const char* pf;
        const char* query;
        KXLaunchOptions expected;  // scene "s" always
    };
    // Sets the scene for the whole table, so that a row's braces only spell out the advert fields,
    // in the order in which the loop below compares them.
    auto o = [](KXLaunchOptions v) {
        v.scene = "s";
        return v;
    };
    // Each host reads its own parameter names. For "wx", gdt_vid=V fills advertiser_id, and
    // advertiser_id=A then lands in request_id. weixinadinfo=123.456 gives ad_id 123, the part
    // before the dot, but an explicit ad_id=9 wins over it. For "ks" the channel is fixed to
    // "kuaishou", whatever the query says.
    const Case cases[] = {
        {"tt",
         "clickid=C&adid=&promotionid=P&advertiser_id=A&requestid=R&creativeid=K&projectid=G&channel=ch",
         o({"A", "R", "ch", "P", "K", "C", "G", "", "", ""})},
        {"tt", "clue_token=abc", o({})},  // Douyin's click id is "clickid"
        {"wx", "gdt_vid=V&weixinadinfo=123.456&advertiser_id=A&tag_id=T&channel_id=H&etag=E",
         o({"V", "A", "E", "123", "", "", "", "T", "H", ""})},
        {"wx", "gdt_vid=V&ad_id=9&weixinadinfo=123.456&request_id=Q",
         o({"V", "Q", "", "9", "", "", "", "", "", ""})},
        {"wx", "clue_token=T&ad_id=8&creativeid=K", o({"", "", "", "8", "K", "T", "", "", "", ""})},
        {"ks",
         "callback=CB&ksCampaignId=1&ksCreativeId=2&ksUnitId=3&channel=other&advertiser_id=A&request_id=R",
         o({"A", "", "kuaishou", "1", "2", "CB", "3", "", "", ""})},
        {"ali", "", o({"", "", "other", "", "", "", "", "", "", ""})},
        {"bili", "etag=E&clickid=C", o({"", "", "E", "", "", "", "", "", "", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pf) + " " + c.query);
        KXLaunchOptions got = KXUtil::FromLaunch(c.pf, KXUtil::ParseQuery(c.query), "s");
        const KXLaunchOptions& e = c.expected;
        EXPECT_EQ(got.advertiser_id, e.advertiser_id);
        EXPECT_EQ(got.request_id, e.request_id);
        EXPECT_EQ(got.etag, e.etag);
        EXPECT_EQ(got.ad_id, e.ad_id);
        EXPECT_EQ(got.creative_id, e.creative_id);
        EXPECT_EQ(got.clue_token, e.clue_token);
        EXPECT_EQ(got.group_id, e.group_id);
        EXPECT_EQ(got.tag_id, e.tag_id);
        EXPECT_EQ(got.channel_id, e.channel_id);
        EXPECT_EQ(got.scene, "s");
    }
}

TEST(KXUtilTest, QueryReaderAndKeyLookups) {
    // One string holds all the edge cases: the leading "?" is dropped, "%20" and "+" become
    // spaces, an empty piece and "=v" without a key are skipped, "c" without "=" gets an empty
    // value, the later "a" replaces the first, and the malformed escapes "%zz" and "%4" stay as
    // written.
    auto q = KXUtil::ParseQuery("?a=1&b=x%20y+z&&=v&c&a=2&bad=%zz%4");
    EXPECT_EQ(q, (KXUtil::Query{{"a", "2"}, {"b", "x y z"}, {"c", ""}, {"bad", "%zz%4"}}));
    // Keys are tried in order: "none" is absent and "c" is empty, so both are passed over and "b"
    // wins before "a" is looked at.
    EXPECT_EQ(KXUtil::GetValueFromKey(q, "none", "c", "b", "a"), "x y z");
    EXPECT_EQ(KXUtil::GetValueFromKey(q, "none", "", "a"), "");  // an empty key ends the list
    // A key that is present with an empty value counts as no value here, the same as a missing
    // one.
    EXPECT_FALSE(KXUtil::GetValueOrNULL(q, "c"));
    EXPECT_EQ(KXUtil::GetValueOrNULL(q, "a"), "2");
}

class AttributionTest : public OrvaFixture {
protected:
    // Returns a copy of what the server holds at this moment, so call it again after Settle to see
    // new reports.
    std::vector<Json> Reports() { return State()["reports"].get<std::vector<Json>>(); }
};

TEST_F(AttributionTest, ActivationReportPerHostWithAndWithoutAClickId) {
    StartServer();
    struct Case {
        HostStandIn::Kind kind;
        const char* gid;
        std::map<std::string, std::string> query;
        const char* route;  // empty: nothing sent
        Json body;          // entries of the report
        const char* error;  // logged when nothing is sent
    };
    // Douyin needs "clickid", so a clue_token alone sends nothing. Kuaishou takes its click id
    // from "callback", replaces channel "x" with "kuaishou" and sends event_type "1" where Douyin
    // sends "active". WeChat sends no activation report even with a clue_token.
    const Case cases[] = {
        {HostStandIn::Kind::Douyin,
         "tt_sulvo2",
         {{"clickid", "abc"}, {"promotionid", "9"}, {"channel", "dy"}},
         "attribution/dyReport",
         {{"click_id", "abc"},
          {"ad_id", "9"},
          {"channel", "dy"},
          {"event_type", "active"},
          {"v", "1.0.0"},
          {"version", "1.0.0"},
          {"os", 2}},
         ""},
        {HostStandIn::Kind::Douyin,
         "tt_sulvo2",
         {{"clue_token", "abc"}},
         "",
         {},
         "没有获取到启动参数，非头条投放场景，请忽略该错误消息"},
        {HostStandIn::Kind::Kuaishou,
         "ks_dagne1",
         {{"callback", "cb"}, {"ksCampaignId", "4"}, {"channel", "x"}},
         "attribution/allReport",
         {{"clue_token", "cb"}, {"ad_id", "4"}, {"channel", "kuaishou"}, {"event_type", "1"}, {"v", "1.0.0"}},
         ""},
        {HostStandIn::Kind::Kuaishou,
         "ks_dagne1",
         {},
         "",
         {},
         "没有获取到启动参数，非快手投放场景，请忽略该错误消息"},
        {HostStandIn::Kind::WeChat, "wx_pebmo1", {{"clue_token", "abc"}}, "", {}, "当前平台无需激活上报"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gid + std::string(" ") + (c.query.empty() ? "" : c.query.begin()->first));
        Reset();
        // The log is searched by content below, so a message left by the previous row would
        // satisfy this one.
        log.Clear();
        // Counted before StartSdk, because the activation report goes out during the start and
        // login.
        size_t before = Reports().size();
        Host(c.kind).launchQuery = c.query;
        StartSdk(c.gid);
        ASSERT_TRUE(LoggedIn());
        Settle();
        auto reports = Reports();
        if (!*c.route) {
            EXPECT_EQ(reports.size(), before);
            EXPECT_TRUE(log.Contains(std::string("投放用户上报失败, ErrCode= -1, ErrMsg= ") + c.error));
            continue;
        }
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back()["route"], c.route);
        const Json& body = reports.back()["body"];
        // Only the listed entries are compared; the body may hold more, such as the uid checked
        // next.
        for (const auto& [key, value] : c.body.items()) EXPECT_EQ(body[key], value) << key;
        EXPECT_EQ(body["uid"], Korvex::Sdk::DataProxy::loginData->userId);
        EXPECT_TRUE(log.Contains("投放用户上报成功"));
    }
}

TEST_F(AttributionTest, AnAdvertLeftEarlySendsOneReportAWatchedOneTwo) {
    StartServer();
    Host().platform = "ios";
    Host().scene = "1037";
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();
    // Taken after the start has settled, so the activation report is not counted among the advert
    // reports.
    size_t before = Reports().size();
    Korvex::OrvaBase::ReportAd(false);
    Settle();
    auto reports = Reports();
    ASSERT_EQ(reports.size(), before + 1);
    const Json& zt = reports.back()["body"];
    EXPECT_EQ(reports.back()["route"], "attribution/ztReport");
    EXPECT_EQ(zt["video_type"], "1");
    EXPECT_EQ(zt["video_name"], "默认视频");
    EXPECT_EQ(zt["scene"], "1037");
    // The platform "ios" set above gives os 1; the activation rows, which leave the platform
    // alone, expect 2.
    EXPECT_EQ(zt["os"], 1);

    Korvex::OrvaBase::ReportAd(true);
    Settle();
    Settle();
    reports = Reports();
    // Still counted from the first mark: one report for the advert left early plus two for the
    // watched one, with ztReport ahead of game/video.
    ASSERT_EQ(reports.size(), before + 3);
    EXPECT_EQ(reports[before + 1]["route"], "attribution/ztReport");
    EXPECT_EQ(reports[before + 2]["route"], "game/video");
    const Json& video = reports[before + 2]["body"];
    EXPECT_EQ(video["video_type"], "3");
    EXPECT_EQ(video["ecpm"], "0");
    // The time must carry exactly three digits of milliseconds and a numeric offset such as
    // +08:00; a trailing "Z" would not match.
    EXPECT_TRUE(std::regex_match(video["timestamp"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
    EXPECT_TRUE(log.Contains("广告上报成功"));
}

TEST_F(AttributionTest, AdvertReportRouteByHost) {
    StartServer();
    // The literals decay to const char*, so both tuples deduce the same type, which the braced
    // list needs.
    for (auto [kind, gid, route] :
         {std::tuple{HostStandIn::Kind::Kuaishou, "ks_tomif1", "attribution/ksZtReport"},
          std::tuple{HostStandIn::Kind::WeChat, "wx_pebmo1", "game/video"}}) {
        SCOPED_TRACE(gid);
        Reset();
        Host(kind);
        StartSdk(gid);
        ASSERT_TRUE(LoggedIn());
        Settle();
        size_t before = Reports().size();
        Korvex::OrvaBase::ReportAd(false);
        Settle();
        auto reports = Reports();
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back()["route"], route);
        // Of these two hosts, only Kuaishou's advert report names a channel.
        EXPECT_EQ(reports.back()["body"].contains("channel"), kind == HostStandIn::Kind::Kuaishou);
    }
}
