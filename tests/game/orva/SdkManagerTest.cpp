// The SDK core: start-up checks, the login with retries and queued callers, the caches, test
// mode, the timers and the logger.
#include <algorithm>

#include "OrvaFixture.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/KXHttp.h"
#include "sdk/orva/Logger.h"
#include "sdk/orva/MPConfig.h"
#include "sdk/orva/OrvaSdkSelfMono.h"
#include "sdk/orva/SdkManager.h"

using Korvex::OrvaBase;
using Korvex::Sdk::SdkManager;

class SdkManagerTest : public OrvaFixture {};

TEST_F(SdkManagerTest, CallsBeforeTheLoginAreAnsweredAfterItOnceEachInOrder) {
    StartServer();
    std::vector<std::string> order;
    // Queued before the SDK starts: nothing runs yet.
    OrvaBase::OnLoginResult({[&](const Korvex::LoginData& d) { order.push_back("login " + d.userId); },
                             [&](int32_t, const std::string&) { order.push_back("login failed"); },
                             [&] { order.push_back("login complete"); }});
    OrvaBase::GetGameConfig({[&](const std::string& cfg) { order.push_back("config " + cfg); },
                             {},
                             [&] { order.push_back("config complete"); }});
    OrvaBase::GetUserData({[&](const Korvex::SharedDict& d) { order.push_back("data " + d->dump()); },
                           {},
                           [&] { order.push_back("data complete"); }});
    // Five frames give a wrongly started call the chance to answer; without them the empty list
    // would prove little.
    Step(5);
    EXPECT_TRUE(order.empty());

    StartSdk();
    // Six entries are expected: a success and a complete from each of the three calls. The settle
    // that follows lets a surplus callback arrive, which the exact size check then catches.
    ASSERT_TRUE(Until([&] { return order.size() >= 6; }));
    Settle();
    std::string userId = Korvex::Sdk::DataProxy::loginData->userId;
    // The configuration without the SDK's own sections.
    const std::string cfg = R"({"shareTitle":"钓鱼刮鳞，解压神器在此！","adInterval":30})";
    // The login's callers first; the configuration and the data then in the order their answers came.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "login " + userId);
    EXPECT_EQ(order[1], "login complete");
    // Gives the position of an entry. The configuration and data answers may arrive in either
    // order, so the test only asks that each complete comes directly after its own success.
    auto at = [&](const std::string& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_EQ(at("config complete"), at("config " + cfg) + 1);
    EXPECT_EQ(at("data complete"), at("data {}") + 1);
    // Fetched once: later calls come from the caches.
    OrvaBase::GetGameConfig({[&](const std::string&) { order.push_back("cached config"); }, {}, {}});
    OrvaBase::GetUserData({[&](const Korvex::SharedDict&) { order.push_back("cached data"); }, {}, {}});
    // No frame is stepped between the call and this check, so a cached answer has to be delivered
    // inside GetUserData itself.
    EXPECT_EQ(order.back(), "cached data");
    // Lets any needless second fetch reach the server before its requests are counted.
    Settle();
    EXPECT_EQ(Requests(V2("game/config")).size(), 1u);
    EXPECT_EQ(Requests(V2("game/loadArchive")).size(), 1u);
}

TEST_F(SdkManagerTest, FourFailedAttemptsFailEveryWaitingCallerOnceThenALaterCallStartsAnew) {
    StartServer();
    Host().loginCode = "failcode";
    StartSdk();
    std::vector<std::string> seen;
    OrvaBase::OnLoginResult(
        {[&](const Korvex::LoginData&) { seen.push_back("ok"); },
         [&](int32_t code, const std::string& msg) { seen.push_back(std::to_string(code) + " " + msg); },
         [&] { seen.push_back("complete"); }});
    ASSERT_TRUE(Until([&] { return seen.size() >= 2; }));
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"1001 invalid code", "complete"}));
    // One failure reaches the caller although four requests were made, so the attempts in between
    // are not reported.
    EXPECT_EQ(Requests(V2("game/login")).size(), 4u);
    EXPECT_TRUE(log.Contains("用户登录失败, ErrCode= 1001, ErrMsg= invalid code"));

    seen.clear();
    // LoggedIn also returns false when no answer comes in time; the count of 8 below, 4 + 4, is
    // what shows that a second full round ran.
    ASSERT_FALSE(LoggedIn());
    Settle();
    EXPECT_EQ(Requests(V2("game/login")).size(), 8u);
}

TEST_F(SdkManagerTest, HostLoginFailureGoesToTheCallersUnchanged) {
    StartServer();
    Host().loginFails = true;
    StartSdk();
    int32_t code = 0;
    std::string msg;
    OrvaBase::OnLoginResult({{},
                             [&](int32_t c, const std::string& m) {
                                 code = c;
                                 msg = m;
                             },
                             {}});
    // The message serves as the arrival signal, since it starts empty and the code alone could not
    // tell an answer from its initial 0.
    ASSERT_TRUE(Until([&] { return !msg.empty(); }));
    EXPECT_EQ(msg, "login:fail auth deny");
    EXPECT_EQ(code, -1);
    // Four attempts at the start, each asking the host; four more for the call that came after.
    EXPECT_EQ(HostStandIn::Instance().calls.size(), 8u);
    // The login request needs the host's code, so a host failure ends each attempt before the
    // server is contacted.
    EXPECT_TRUE(Requests(V2("game/login")).empty());
}

TEST_F(SdkManagerTest, SilentHostLoginLeavesCallersWaiting) {
    StartServer();
    Host().silent = {"login"};
    StartSdk();
    bool any = false;
    OrvaBase::OnLoginResult({[&](const Korvex::LoginData&) { any = true; },
                             [&](int32_t, const std::string&) { any = true; }, [&] { any = true; }});
    // 120 frames are two seconds of world time, in which the pending login neither times out nor
    // asks the host again.
    Step(120);
    EXPECT_FALSE(any);
    EXPECT_TRUE(SdkManager::Instance().loginIng);
    Korvex::Sdk::SdkManager::Instance().Init({});  // started already: ignored
    EXPECT_EQ(HostStandIn::Instance().calls.size(), 1u);
}

TEST_F(SdkManagerTest, StartChecksAndLoggerLevels) {
    struct Case {
        const char* gid;
        const char* error;  // empty: starts
    };
    for (const Case& c : {Case{"", "gid为空"}, Case{"tt", "请填写正确的gid参数"}, Case{"tt_sulvo2", ""}}) {
        SCOPED_TRACE(c.gid);
        // Each case needs a fresh SDK and an empty log, otherwise the start state or an error line
        // of the previous case could decide this one.
        Reset();
        log.Clear();
        Korvex::SdkOption o;
        o.gid = c.gid;
        o.loggerLevel = Korvex::LoggerLevel::ERROR;
        SdkManager::Instance().Init(o);
        EXPECT_EQ(SdkManager::Instance().sdkInit, std::string(c.error).empty());
        if (*c.error) {
            EXPECT_TRUE(log.Contains(std::string("[Orva SDK]") + c.error));
        }
        EXPECT_FALSE(log.Contains("SDK开始集成"));  // a debug line, below ERROR
    }
    Reset();
    log.Clear();
    // Level DEBUG: debug lines appear, info lines do not; OFF: nothing.
    using Korvex::Sdk::Logger;
    // Info and plain log lines are dropped at DEBUG while warnings pass, so DEBUG ranks above INFO
    // here, unlike in many loggers.
    Logger::SetLevel(Korvex::LoggerLevel::DEBUG);
    Logger::Debug("d-line");
    Logger::Info("i-line");
    Logger::Warn("w-line");
    Logger::Log("a-line");
    Logger::SetLevel(Korvex::LoggerLevel::OFF);
    Logger::Error("e-line");
    EXPECT_TRUE(log.Contains("[Orva SDK]d-line"));
    EXPECT_TRUE(log.Contains("[Orva SDK]w-line"));
    EXPECT_FALSE(log.Contains("i-line"));
    EXPECT_FALSE(log.Contains("a-line"));
    EXPECT_FALSE(log.Contains("e-line"));
}

TEST_F(SdkManagerTest, CallsThatNeedTheLoginDoNothingBeforeIt) {
    Korvex::Sdk::Logger::SetLevel(Korvex::LoggerLevel::DEBUG);
    bool ran = false;
    Korvex::GetRankOption o;
    o.success = [&](const std::vector<Korvex::RankData>&) { ran = true; };
    o.fail = [&](int32_t, const std::string&) { ran = true; };
    o.complete = [&] { ran = true; };
    OrvaBase::GetPersonRankList(o);
    OrvaBase::SetUserData(Korvex::Json{{"k", 1}});
    OrvaBase::ReportUserInfo({});
    OrvaBase::SetZWData(1, {}, 0, "");
    OrvaBase::ChangePersonRankData({});
    Step(10);
    EXPECT_FALSE(ran);
    // One line for each of the five calls above. The refusal shows only in the log: not even fail
    // or complete runs.
    EXPECT_EQ(log.Count("SDK初始化未完成，请确保初始化完成后调用"), 5);
    EXPECT_EQ(eng::WebClient::Shared().inFlight(), 0u);
    // The refused value must not stay behind in the pending save data, from where a later save
    // would send it.
    EXPECT_TRUE(Korvex::KXHttp::Instance().tempSaveData.empty());
}

TEST_F(SdkManagerTest, TimersRestartByKeyAndCountTheirRuns) {
    auto* mono = Korvex::Sdk::OrvaSdkSelfMono::Create();
    EXPECT_EQ(Korvex::Sdk::OrvaSdkSelfMono::Create(), mono);  // one timer object
    int a = 0, b = 0, forever = 0;
    // The arguments are key, interval in milliseconds, number of runs and callback; a count of 0
    // repeats without end.
    mono->AddTimer("a", 100, 2, [&] { ++a; });
    mono->AddTimer("b", 100, 1, [&] { ++b; });
    mono->AddTimer("f", 50, 0, [&] { ++forever; });
    Step(5);                                    // 83 ms
    // The restart moves the due time of "b" from 100 ms to about 183 ms, which is why it is still
    // silent at 117 ms.
    mono->AddTimer("b", 100, 1, [&] { ++b; });  // restarted, not added
    EXPECT_EQ(mono->timers.size(), 3u);
    Step(2);  // 117 ms: "a" fires, "b" (restarted at 83 ms) does not yet
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Step(30);         // 617 ms
    EXPECT_EQ(a, 2);  // twice, then removed
    EXPECT_EQ(b, 1);  // once, then removed
    EXPECT_FALSE(mono->HasTimer("a"));
    EXPECT_FALSE(mono->HasTimer("b"));
    // 617 ms hold at most 12 intervals of 50 ms; the lower bound leaves room for intervals that
    // are rounded up to whole frames.
    EXPECT_GE(forever, 8);
    EXPECT_TRUE(mono->HasTimer("f"));
}

TEST_F(SdkManagerTest, WhiteListedAccountSwitchesTestModeOnAndReportsEveryFiveMinutes) {
    StartServer();
    Host().loginCode = "whitecode";
    Host().launchQuery = {};  // test mode fills in test click ids
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    // Test mode may come on later than the login's answer, so it is awaited separately.
    ASSERT_TRUE(Until([] { return Korvex::Sdk::MPConfig::orvaTest; }));
    Settle();
    auto* mono = Korvex::Sdk::DataProxy::sdkMono.Get();
    ASSERT_TRUE(mono && mono->HasTimer(SdkManager::kTestTimer));
    for (const auto& t : mono->timers)
        if (t.key == SdkManager::kTestTimer) {
            EXPECT_EQ(t.dt, 300000);
        }
    // The activation report went again in test mode, with the test click id, and said so.
    auto dmp = Requests(V2("attribution/dyReport"));
    ASSERT_FALSE(dmp.empty());
    // The last report is the one to look at, as an earlier one may have gone out before test mode
    // was on.
    EXPECT_EQ(dmp.back()["body"]["click_id"], "test");
    EXPECT_TRUE(Korvex::Sdk::MPConfig::reportInit);
    const auto& modals = HostStandIn::Instance().modals;
    ASSERT_FALSE(modals.empty());
    EXPECT_EQ(modals[0].title, "OrvaSDK测试");
    EXPECT_EQ(modals[0].content, "直投激活上报调用成功");

    OrvaBase::ReportAd(false);
    Settle();
    std::string text = SdkManager::Instance().PrintTestMsg();
    EXPECT_EQ(modals.back().title, "OrvaSDK测试结果");
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with these two lines.
    EXPECT_EQ(text.rfind("直投激活上报：True\n直投广告上报：True\n", 0), 0u) << text;
    EXPECT_NE(text.find("attribution/ztReport>1次\n"), std::string::npos) << text;
    // Printing empties the request counters, so the next result text counts from zero again.
    EXPECT_TRUE(Korvex::Sdk::MPConfig::netTimes.empty());
}

TEST_F(SdkManagerTest, ConfigurationWithoutTheListLeavesTestModeOff) {
    StartServer();
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    Settle();
    EXPECT_FALSE(Korvex::Sdk::MPConfig::orvaTest);
    EXPECT_FALSE(Korvex::Sdk::DataProxy::sdkMono->HasTimer(SdkManager::kTestTimer));
    // Feeds a configuration in directly, without a server round trip, to test which of the
    // player's two ids is matched against the list.
    SdkManager::Instance().DealKXMP(
        Korvex::Json{{"kxmp", {{"dmpTest", {Korvex::Sdk::DataProxy::loginData->userId}}}}});
    EXPECT_FALSE(Korvex::Sdk::MPConfig::orvaTest);  // the player has an open id: it is the one looked for
    SdkManager::Instance().DealKXMP(
        Korvex::Json{{"kxmp", {{"dmpTest", {Korvex::Sdk::DataProxy::loginData->openId}}}}});
    EXPECT_TRUE(Korvex::Sdk::MPConfig::orvaTest);
}
