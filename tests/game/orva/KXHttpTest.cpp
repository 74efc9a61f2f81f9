// The publisher's game API as the SDK calls it: bodies and headers of every route, the answer
// rules, the server clock, and a login that expired.
#include <regex>

#include "OrvaFixture.h"
#include "core/Version.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXHttp.h"
#include "sdk/orva/Logger.h"
#include "sdk/orva/TimeUtil.h"

using Korvex::KXHttp;
using Korvex::OrvaBase;

// Exercises the SDK's requests against the test server and checks both ends: what the server
// recorded and what the callbacks and the log say. Tests of real routes start the SDK, wait for
// the login and settle before counting requests. The others call KXHttp directly on
// "debug/answer", where the request itself carries the answer the server is to give, so odd
// answers can be tried without a login. The server has to be running before either kind of
// request, and callbacks write into locals, so each test waits for them before it reads the
// results.
class KXHttpTest : public OrvaFixture {};

TEST_F(KXHttpTest, LoginCarriesHostCodeAdvertAndGameVersionThenTokenAndServerVersion) {
    StartServer();
    // These are Douyin's own names. The login renames them: promotionid 99 becomes ad_id,
    // creativeid 5 creative_id, projectid 3 group_id and requestid r9 request_id.
    Host().launchQuery = {{"clickid", "c1"},    {"advertiser_id", "77"}, {"promotionid", "99"},
                          {"creativeid", "5"},  {"projectid", "3"},      {"requestid", "r9"},
                          {"channel", "douyin"}};
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();

    auto logins = Requests(V2("game/login"));
    ASSERT_EQ(logins.size(), 1u);
    const Json& login = logins[0]["body"];
    EXPECT_EQ(login["code"], "hostcode-1");
    EXPECT_EQ(login["pf"], "tt");
    EXPECT_EQ(login["v"], "2.3.4");
    EXPECT_EQ(login["version"], "2.3.4");
    EXPECT_EQ(login["gid"], "tt_sulvo2");
    // Thirteen digits, an underscore and one to three digits, for example 1700000000001_42.
    EXPECT_TRUE(std::regex_match(login["reqId"].get<std::string>(), std::regex(R"(\d{13}_\d{1,3})")));
    // The whole object is compared, so an extra key fails too: the click id "c1" must not appear
    // here, while appId is added from the host.
    EXPECT_EQ(login["ad_param"], (Json{{"advertiser_id", "77"},
                                       {"channel", "douyin"},
                                       {"ad_id", "99"},
                                       {"creative_id", "5"},
                                       {"group_id", "3"},
                                       {"request_id", "r9"},
                                       {"appId", "tt-standin"}}));
    EXPECT_EQ(logins[0]["headers"]["content-type"], "application/json");
    // No token exists until this request is answered, so the login must go out without one.
    EXPECT_FALSE(logins[0]["headers"].contains("authorization"));

    // After the login: the token, and the server's configuration version as "v".
    std::string token = Korvex::Sdk::DataProxy::loginData->token;
    // A start sends each of these routes exactly once, and the header holds the bare token with no
    // scheme word in front.
    for (const char* route : {"game/config", "game/loadArchive", "attribution/dyReport"}) {
        SCOPED_TRACE(route);
        auto reqs = Requests(V2(route));
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(reqs[0]["headers"]["authorization"], token);
    }
    // The same field "v" held the game's version 2.3.4 in the login; the server's answer has
    // replaced it by now.
    EXPECT_EQ(Requests(V2("game/config"))[0]["body"]["v"], "12.ab3");
    EXPECT_EQ(Requests(V2("game/config"))[0]["body"]["type"], "json");
    const Json load = Requests(V2("game/loadArchive"))[0]["body"];
    // Arrays compare by position, so the order of the keys counts as well as their names.
    EXPECT_EQ(load["keys"], (Json{"base", "game", "report", "reg", "login"}));
    EXPECT_EQ(load["user_id"], Korvex::Sdk::DataProxy::loginData->userId);
    // Neither the token nor the game id is ever logged whole.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("tt_sulvo2"), std::string::npos) << line.text;
    }
}

TEST_F(KXHttpTest, EveryRouteSendsItsBody) {
    StartServer();
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();

    Korvex::RankOption rank;
    rank.type = "gold";
    rank.valueType = 1;
    rank.num = 7;
    rank.rankData = "d";
    rank.limit = 50;
    rank.timeType = static_cast<int32_t>(Korvex::TimeType::MONTH);
    Korvex::GetRankOption list;
    list.type = "gold";
    list.timeType = static_cast<int32_t>(Korvex::TimeType::DAY);
    list.limit = 20;
    list.round = 2;
    Korvex::GetProvinceRankOption plist;
    plist.type = "p";
    plist.timeType = static_cast<int32_t>(Korvex::TimeType::ALL);
    plist.round = 1;

    struct Case {
        const char* route;
        std::function<void()> call;
        Json expected;  // entries the body must hold
    };
    // Time types travel as words: DAY as "day", MONTH as "month", the plain 2 of
    // ChangeProvinceData as "week", and ALL as null. The round is called "round" for provinces but
    // "prev_period_num" in the personal period list.
    const Case cases[] = {
        {"game/batchEdit",
         [] {
             OrvaBase::ReportUserInfo({"a.png", "nick", 1});
         },
         {{"data", {{"avatar", "a.png"}, {"nickname", "nick"}, {"gender", 1}}}}},
        {"rank/province/data", [] { OrvaBase::GetUserProvince({}); }, Json::object()},
        {"rank/province/list",
         [&] { OrvaBase::GetProvinceList(plist); },
         {{"type", "p"}, {"round", 1}, {"period_type", nullptr}}},
        {"rank/province/edit",
         [] {
             OrvaBase::ChangeProvinceData({"p", 2, 4});
         },
         {{"type", "p"}, {"period_type", "week"}, {"num", 4}}},
        {"rank/generalList", [&] { OrvaBase::GetRankList(list); }, {{"type", "gold"}, {"limit", 20}}},
        {"rank/generalEdit",
         [&] { OrvaBase::ChangeDayRankData(rank); },
         {{"type", "gold"}, {"value_type", 1}, {"num", 7}, {"limit", 50}, {"rank_data", "d"}}},
        {"rank/generalPeriodList",
         [&] { OrvaBase::GetPersonRankList(list); },
         {{"type", "gold"}, {"limit", 20}, {"period_type", "day"}, {"prev_period_num", 2}}},
        {"rank/generalPeriodEdit",
         [&] { OrvaBase::ChangePersonRankData(rank); },
         {{"type", "gold"},
          {"value_type", 1},
          {"num", 7},
          {"period_type", "month"},
          {"rank_data", "d"},
          {"limit", 50}}},
        {"game/saveArchive",
         [] {
             // The time is given in milliseconds and sent in seconds, rounded up: 1700000000001 /
             // 1000 is 1700000000.001, which becomes 1700000001. The scene number also forms the
             // key "zw.3".
             OrvaBase::SetZWData(3, {"a", "b"}, 1700000000001, "x");
         },
         {{"data",
           {{"zw.3",
             {{"scene", 3}, {"content_ids", {"a", "b"}}, {"extra", "x"}, {"timestamp", 1700000001}}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // The start may already have used a route, as it does game/saveArchive, so only the growth
        // by one is checked.
        size_t before = Requests(V2(c.route)).size();
        c.call();
        Settle();
        auto reqs = Requests(V2(c.route));
        ASSERT_EQ(reqs.size(), before + 1);
        const Json& body = reqs.back()["body"];
        // Entries beyond the expected ones are allowed; a row with an empty object only proves
        // that the request was sent.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key], value) << key;
        EXPECT_EQ(body["gid"], "tt_sulvo2");
    }
    // A day's rank change lasts until the local end of the day: a span of at most a day.
    int64_t span = Requests(V2("rank/generalEdit")).back()["body"]["time_duration"];
    // The value depends on the hour at which the test runs, so only its range in seconds can be
    // checked: at 23:00 it would be about 3600.
    EXPECT_GE(span, 0);
    EXPECT_LE(span, 86400);
}

TEST_F(KXHttpTest, AnswerRules) {
    StartServer();
    // The log lines checked at the end must not be filtered out by the logger's level.
    Korvex::Sdk::Logger::SetLevel(Korvex::LoggerLevel::ALL);
    // The SDK is not started in this test, so the game id is filled in by hand.
    Korvex::Sdk::DataProxy::gameConfig.gid = "tt_x";
    struct Case {
        std::string answer;
        bool success;
        int32_t code;
        std::string text;  // the data handed on, or the failure message
    };
    // An answer needs to be an object with both "code" and "data"; otherwise it counts as empty
    // and fails with -1. The key itself matters, not its value: {"code":2} gives -1, but with
    // "data":null added it gives 2. On code 1, objects and arrays are handed on as JSON text, a
    // string without its quotes, and null as "". A failure without "msg" gets a default text.
    const Case cases[] = {
        {"not json at all", false, -1, "网络返回数据为空"},
        {R"([1,2])", false, -1, "网络返回数据为空"},
        {R"({"data":{"a":1}})", false, -1, "网络返回数据为空"},
        {R"({"code":2})", false, -1, "网络返回数据为空"},
        {R"({"code":1,"data":null})", true, 0, ""},
        {R"({"code":1,"data":{"a":1}})", true, 0, R"({"a":1})"},
        {R"({"code":1,"data":[1,"b"]})", true, 0, R"([1,"b"])"},
        {R"({"code":1,"data":"plain"})", true, 0, "plain"},
        {R"({"code":2,"data":null,"msg":"bad thing"})", false, 2, "bad thing"},
        {R"({"code":3,"data":null})", false, 3, "网络请求错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        bool done = false, ok = false;
        int32_t code = 0;
        std::string text;
        int completes = 0;
        KXHttp::Instance().Req(
            "debug/answer", Json{{"answer", c.answer}},
            [&](const std::string& d) {
                ok = done = true;
                text = d;
            },
            [&](int32_t fcode, const std::string& msg) {
                done = true;
                code = fcode;
                text = msg;
            },
            [&] { ++completes; });
        ASSERT_TRUE(Until([&] { return done; }));
        // One more step after the success or failure callback, so that the complete callback has
        // had its turn and a second call would be noticed.
        Step();
        EXPECT_EQ(ok, c.success);
        if (!c.success) {
            EXPECT_EQ(code, c.code);
        }
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(completes, 1);
    }
    EXPECT_TRUE(log.Contains("网络请求错误，返回数据为空, router= debug/answer"));
    EXPECT_TRUE(log.Contains("网络请求返回错误, router= debug/answer"));
    EXPECT_TRUE(log.Contains("errCode= 2, errMsg= bad thing"));
}

TEST_F(KXHttpTest, ServerTimestampSetsTheClockOffset) {
    StartServer();
    // The server's timestamp is in seconds while the SDK's clock is in milliseconds, hence the
    // division here and 7200e3 below.
    int64_t ahead = Korvex::Sdk::TimeUtil::GetSystemTime() / 1000 + 7200;
    bool done = false;
    KXHttp::Instance().Req(
        "debug/answer", Json{{"answer", Json{{"code", 1}, {"data", nullptr}, {"timestamp", ahead}}.dump()}},
        [&](const std::string&) { done = true; }, {});
    ASSERT_TRUE(Until([&] { return done; }));
    // Two hours ahead, give or take the seconds the exchange took.
    EXPECT_NEAR(static_cast<double>(Korvex::Sdk::TimeUtil::Diff()), 7200e3, 5e3);
    // The corrected time must differ from the system time by the same offset that Diff reports.
    EXPECT_NEAR(
        static_cast<double>(Korvex::Sdk::TimeUtil::GetTime() - Korvex::Sdk::TimeUtil::GetSystemTime()),
        7200e3, 5e3);
}

TEST_F(KXHttpTest, TransportFailureReportsTheRunnersError) {
    StartServer(Json::object(), {"--fault", "reset"});
    Korvex::Sdk::Logger::SetLevel(Korvex::LoggerLevel::ERROR);
    bool done = false;
    int32_t code = 0;
    std::string msg;
    KXHttp::Instance().Req("game/config", Json::object(), {}, [&](int32_t c, const std::string& m) {
        done = true;
        code = c;
        msg = m;
    });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(code, -1);
    // The text comes from the transport and can vary, so only its presence is checked; the code is
    // always the SDK's own -1.
    EXPECT_FALSE(msg.empty());
    EXPECT_TRUE(log.Contains("网络请求错误, router= game/config"));
}

TEST_F(KXHttpTest, ExpiredLoginLogsInAgainAndRepeatsTheRequest) {
    // Each token serves two authorised requests: the data load and the visit record's save.
    StartServer(Json{{"tokenUses", 2}});
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();
    ASSERT_EQ(Requests(V2("game/login")).size(), 1u);

    // This is the third authorised request on a token good for two, so it is refused first, then
    // sent again with the token of a new login.
    OrvaBase::SetUserData(Json{{"union", "saved after expiry"}});
    Settle();
    Settle();
    EXPECT_TRUE(log.Contains("您的登录已过期或在其它地点登录"));
    EXPECT_EQ(Requests(V2("game/login")).size(), 2u);
    Json state = State();
    // The second login must land on the same account, and the save must arrive there although its
    // first attempt was refused.
    ASSERT_EQ(state["accounts"].size(), 1u);
    EXPECT_EQ(state["accounts"].begin().value()["archives"]["game"]["union"], "saved after expiry");
    // Saving must be allowed again once the new login is through.
    EXPECT_TRUE(KXHttp::Instance().canSave);
}

// Code 4007 is the expired-login answer. Here no SDK start has taken place that a new login could
// build on, so the code has to reach the failure callback itself.
TEST_F(KXHttpTest, ExpiredWithoutTheSdkFailsInsteadOfHanging) {
    StartServer();
    bool done = false;
    int32_t code = 0;
    KXHttp::Instance().Req("debug/answer", Json{{"answer", R"({"code":4007,"data":null})"}}, {},
                           [&](int32_t c, const std::string&) {
                               done = true;
                               code = c;
                           });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(code, 4007);
}
