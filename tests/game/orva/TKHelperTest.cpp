// Analytics batches to the collection path: one second after the last record, at once after a
// login, nothing before a login or with reporting off, nothing lost when a send fails.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>

#include "OrvaFixture.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/OrvaSdkSelfMono.h"
#include "sdk/orva/TKHelper.h"

using Korvex::OrvaBase;
using Korvex::Sdk::TKHelper;

class TKHelperTest : public OrvaFixture {
protected:
    // A port the system just handed out and took back: nothing listens there.
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }
    std::vector<Json> Batches() { return State()["batches"].get<std::vector<Json>>(); }
    static std::vector<std::string> Names(const Json& batch) {
        std::vector<std::string> out;
        for (const auto& r : batch["data"])
            out.push_back(r["event_name"].is_null() ? r["type"].get<std::string>()
                                                    : r["event_name"].get<std::string>());
        return out;
    }
};

TEST_F(TKHelperTest, ALoginSendsItsRecordsAtOnceWithTheLaunchAttribution) {
    StartServer();
    Host().launchQuery = {{"clickid", "c1"}, {"advertiser_id", "77"}, {"adid", "12"}, {"creativeid", "5"}};
    Host().scene = "1037";
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(Until([&] { return !Batches().empty(); }, 120));  // well before the one-second batch
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const Json& b = batches[0];
    EXPECT_EQ(b["gid"], "tt_sulvo2");
    EXPECT_EQ(b["version"], "2.3.4");
    EXPECT_EQ(Names(b), (std::vector<std::string>{"register", "user_setOnce", "login", "user_set"}));
    const Json& once = b["data"][1]["properties"];
    EXPECT_EQ(once["channel"], 102);
    EXPECT_EQ(once["from_advertiser_id"], "77");
    EXPECT_EQ(once["from_ad_id"], "12");
    EXPECT_EQ(once["from_creative_id"], "5");
    EXPECT_EQ(once["from_scene"], "1037");
    EXPECT_EQ(once["reg_cfg_version"], "12.ab3");
    EXPECT_EQ(once["ab_test"], "ab3");
    EXPECT_EQ(b["data"][2]["properties"]["from_scene"], "1037");
    std::string account = b["data"][0]["account_id"];
    EXPECT_EQ(account.rfind("tt_sulvo2_o_", 0), 0u) << account;
    EXPECT_TRUE(std::regex_match(b["data"][0]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")));

    // A second login of the same player is no registration.
    Reset();
    Host().launchQuery = {};
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(Until([&] { return Batches().size() == 2; }, 120));
    EXPECT_EQ(Names(Batches()[1]), (std::vector<std::string>{"login", "user_set"}));
}

TEST_F(TKHelperTest, FiveEventsWithinHalfASecondLeaveAsOneBatchOneSecondAfterTheFifth) {
    StartServer();
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(Until([&] { return Batches().size() == 1; }));
    for (int i = 0; i < 5; ++i) {
        OrvaBase::SS::ReportEvent("e" + std::to_string(i), Json{{"i", i}});
        Step(6);  // 0.1 s
    }
    // The fifth came 0.1 s ago: 0.9 s more and the batch is still waiting.
    Step(53);
    EXPECT_EQ(TKHelper::Instance().ssData.size(), 5u);
    Step(2);
    EXPECT_TRUE(TKHelper::Instance().ssData.empty());
    ASSERT_TRUE(Until([&] { return Batches().size() == 2; }));
    EXPECT_EQ(Names(Batches()[1]), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
    EXPECT_EQ(Batches()[1]["data"][4]["properties"], (Json{{"i", 4}}));
}

TEST_F(TKHelperTest, NothingIsQueuedBeforeALoginOrWithReportingOff) {
    StartServer();
    // Before any login there is no account id.
    TKHelper::Instance().SetOpen(true);
    OrvaBase::SS::ReportEvent("early", Json::object());
    OrvaBase::SS::LoadComplete(5);
    EXPECT_TRUE(TKHelper::Instance().ssData.empty());
    Reset();
    // Reporting off: the login and later events send nothing; switching off again changes nothing.
    StartSdk("tt_sulvo2", false);
    ASSERT_TRUE(LoggedIn());
    TKHelper::Instance().SetOpen(false);
    OrvaBase::SS::ReportEvent("late", Json::object());
    OrvaBase::SS::ReportUserInfo("user_add", Json{{"coins", 1}});
    Step(90);
    Settle();
    EXPECT_TRUE(Batches().empty());
    EXPECT_FALSE(Korvex::Sdk::DataProxy::sdkMono->HasTimer(TKHelper::kOnlineTimer));
}

TEST_F(TKHelperTest, RecordsOfAFailedBatchLeaveWithTheNextOne) {
    StartServer();
    // The collection server is down at first: a loopback port nothing listens on.
    std::string downUrl = "http://127.0.0.1:" + std::to_string(FreePort());
    WriteSettings(Json{{"orvaBaseUrl", server->Url("/")}, {"orvaCollectBaseUrl", downUrl}});
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(
        Until([] { return TKHelper::Instance().ssData.size() == 4; }));  // the login's batch came back
    EXPECT_TRUE(log.Contains("数数上报失败, errCode=-1"));

    WriteSettings(Json{{"orvaBaseUrl", server->Url("/")}});
    OrvaBase::SS::LoadComplete(1234);
    ASSERT_TRUE(Until([&] { return Batches().size() == 1; }));
    EXPECT_EQ(Names(Batches()[0]),
              (std::vector<std::string>{"register", "user_setOnce", "login", "user_set", "load_success"}));
    EXPECT_EQ(Batches()[0]["data"][4]["properties"]["#duration"], 1234);
}

TEST_F(TKHelperTest, OnlineHeartbeatEveryThreeMinutes) {
    StartServer();
    StartSdk();
    ASSERT_TRUE(LoggedIn());
    auto* mono = Korvex::Sdk::DataProxy::sdkMono.Get();
    ASSERT_TRUE(mono && mono->HasTimer(TKHelper::kOnlineTimer));
    TKHelper::Instance().ReportOnline();
    ASSERT_EQ(TKHelper::Instance().ssData.size(), 1u);
    EXPECT_EQ(TKHelper::Instance().ssData[0]["event_name"], "online_estimate");
    EXPECT_EQ(TKHelper::Instance().ssData[0]["properties"]["#duration"], 180);
    EXPECT_EQ(TKHelper::GetSSChanel("ks"), 106);
    EXPECT_EQ(TKHelper::GetSSChanel("bili"), 107);
    EXPECT_EQ(TKHelper::GetSSChanel("kx"), 0);
}
