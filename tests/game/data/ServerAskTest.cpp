// The cloud-save client: routing, the signed request, and reads and writes against the loopback
// cloud-save service with its dialogs, on the real game booted headless.
#include "data/ServerAsk.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/BuildSettings.h"
#include "data/HttpManager.h"
#include "engine/platform/Files.h"
#include "harness/GameHarness.h"
#include "ui/Tips.h"

namespace {

// Independent of the game's own hash helper.
std::string Md5(const std::string& s) {
    unsigned char d[EVP_MAX_MD_SIZE];
    // Receives the digest's length, 16 bytes for MD5, which gives 32 hex digits.
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    // Two digits and the terminating zero; a byte of 10 becomes "0a", keeping its leading zero.
    char hex[3];
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", d[i]);
        out += hex;
    }
    return out;
}

TEST(ServerAskRouting, RoutingNumberAndGroupChoice) {
    // The number is the last UTF-16 unit of the id, reduced by `modnum` unless that is 0. "local"
    // ends in 'l', which is 108, so modulus 10 gives 8 and modulus 0 gives 108. An empty id gives
    // 0.
    struct NumberCase {
        const char* openId;
        uint32_t modnum;
        uint32_t expected;
    } numbers[] = {
        {"local", 10, 8}, {"local", 0, 108}, {"abc0", 10, 8}, {"abc0", 0, 48}, {"x", 7, 120 % 7}, {"", 10, 0},
        {"\xe5\x90\x8d", 0, 0x540D},        // 名: one UTF-16 unit
        {"\xf0\x9f\x90\x9f", 0, 0xDC1F},  // 🐟: the low surrogate is the last unit
    };
    for (const auto& c : numbers) EXPECT_EQ(ServerAsk::RoutingNumber(c.openId, c.modnum), c.expected) << c.openId;

    // Must exist before the groups are tried, since the message about group 4 is looked up in it
    // at the end.
    eng::LogCapture log;
    ServerAsk::ResetForTests();
    ServerAsk& s = ServerAsk::single();
    s.SetOpenId("local");
    s.SetServerAPI();  // no configuration yet: nothing happens
    EXPECT_EQ(s.ApiUrl, "");
    // Goes through the real parser rather than filling the fields by hand. Group 4 spells out an
    // empty array because bare braces would become a JSON null.
    auto config = [](uint32_t modnum) {
        return RspConfigData::Parse(nlohmann::json{{"modnum", modnum},
                                                   {"groupsInfo",
                                                    {{{"GroupID", 1}, {"allow_nums", {1, 2}}, {"groud_url", {"g1"}}},
                                                     {{"GroupID", 2}, {"allow_nums", {8}}, {"groud_url", {"g2"}}},
                                                     {{"GroupID", 3}, {"allow_nums", {108}}, {"groud_url", {"g3"}}},
                                                     {{"GroupID", 4}, {"allow_nums", {3}}, {"groud_url", nlohmann::json::array()}}}}}
                                        .dump());
    };
    // With modulus 10, "x3" ends in '3', which is 51, so it gives 1 and lands in group 1. "x9"
    // gives 7, which no group lists. "x5" gives 3, which belongs to group 4, but that group has no
    // address. In both of the last two cases the previous address stays.
    struct GroupCase {
        uint32_t modnum;
        const char* openId;
        const char* expected;
    } groups[] = {{10, "local", "g2"}, {0, "local", "g3"}, {10, "x3", "g1"}, {10, "x9", "kept"}, {10, "x5", "kept"}};
    for (const auto& c : groups) {
        s.configData = config(c.modnum);
        // A marker put back before each case, so an address left alone can be told from one that
        // was chosen.
        s.ApiUrl = "kept";
        s.SetOpenId(c.openId);
        s.SetServerAPI();
        EXPECT_EQ(s.ApiUrl, c.expected) << c.openId << " mod " << c.modnum;
    }
    EXPECT_TRUE(log.Contains("group 4 has no groud_url"));
    // The routing state sits in a singleton, so it is cleared for the tests that follow.
    ServerAsk::ResetForTests();
}

TEST(ServerAskRouting, ConfigurationAndAnswersParseLeniently) {
    EXPECT_FALSE(RspConfigData::Parse("not json"));
    EXPECT_FALSE(RspConfigData::Parse("[1,2]"));
    // Bad parts are dropped one by one instead of failing the whole text. The negative modulus
    // becomes 0, the bare 7 is no group, and of the five numbers only 1 and 5 fit: -1 is negative,
    // "2" is a string and 4294967296 is one more than 32 bits can hold.
    auto odd = RspConfigData::Parse(R"({"modnum":-3,"groupsInfo":[7,{"allow_nums":[1,-1,"2",4294967296,5]}],"OAuth":"x"})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->modnum, 0u);
    ASSERT_EQ(odd->groupsInfo.size(), 1u);
    EXPECT_EQ(odd->groupsInfo[0].allow_nums, (std::vector<uint32_t>{1, 5}));
    EXPECT_TRUE(odd->OAuth.empty());
    // Success needs `ret` to be the integer 0. The values 0.5 and 4294967296 are here because
    // cutting them down to a 32-bit integer would turn them into 0.
    const char* notSuccess[] = {"{}", R"({"ret":"0","msg":"x"})", R"({"ret":0.5})", "[0]", R"({"ret":4294967296})"};
    for (const char* text : notSuccess) EXPECT_FALSE(RspUserData::Parse(text)) << text;
    EXPECT_EQ(RspUserData::Parse(R"({"ret":0,"msg":"save"})")->msg, "save");
}

class CloudSaveTest : public ::testing::Test {
protected:
    // The order matters: the service reads its suffix from the settings file, and the game needs
    // the service's address before it boots.
    void SetUp() override {
        const std::string settings = dir / "settings.json";
        ASSERT_TRUE(eng::Files::WriteAll(settings, nlohmann::json{{"cloudSignSuffix", kSuffix}}.dump()));
        cloud = std::make_unique<LoopbackServer>("cloud", dir.Path(), std::vector<std::string>{"--settings", settings});
        ASSERT_TRUE(cloud->running());
        GameHarness::Options o;
        o.settings = {{"cfgUrls", {cloud->Url("/config")}}, {"cloudSignSuffix", kSuffix}, {"httpTimeoutSeconds", 2}};
        game = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(game->Boot());
        // The local start-up switches the service off on its way in; switch it on once there.
        ASSERT_TRUE(game->WaitForScene("FishingBoats_0"));
        ServerAsk::single().SERVER_OPEN = true;
        ServerAsk::single().SetOpenId("player7");
    }
    // Ends the game while the service and the folder still exist.
    void TearDown() override { game.reset(); }

    // Fetches the configuration from the service, then picks the group address. The choice has to
    // wait for the answer, because `SetServerAPI` changes nothing while there is no configuration.
    void Route() {
        bool ok = false;
        ServerAsk::single().GetConfigUrl([&] { ok = true; }, [](const std::string& e) { ADD_FAILURE() << e; });
        ASSERT_TRUE(game->StepUntilNet([&] { return ok; }));
        ServerAsk::single().SetServerAPI();
        ASSERT_EQ(ServerAsk::single().ApiUrl, cloud->Url("/api"));
    }
    // Returns the text handed to the callback. An empty optional means that no answer came,
    // because a dialog opened or the frames ran out; an empty string is a real answer.
    std::optional<std::string> Read(int area, bool isUnion) {
        std::optional<std::string> got;
        ServerAsk::single().GetData(area, [&](const std::string& t) { got = t; }, isUnion);
        // Stops at an open dialog too, so one left over from an earlier step would end the wait at
        // once.
        game->StepUntilNet([&] { return got.has_value() || DialogOpen(); });
        return got;
    }
    // False means the callback did not run, usually because the failure dialog opened first.
    bool Write(const std::string& text, int area, bool isUnion) {
        bool done = false;
        ServerAsk::single().UpdateData(text, area, [&] { done = true; }, isUnion);
        game->StepUntilNet([&] { return done || DialogOpen(); });
        return done;
    }
    bool DialogOpen() { return Tips::single() && Tips::single()->IsDialogOpen(); }
    // Call it with the dialogs in place, as after a true `DialogOpen`; it does not check for null.
    std::string DialogText() { return Tips::single()->content->text(); }

    static constexpr const char* kSuffix = "t3stSuff1x";  // a test value, given to both sides
    TempDir dir;
    std::unique_ptr<LoopbackServer> cloud;
    std::unique_ptr<GameHarness> game;
};

TEST_F(CloudSaveTest, SignedNamesFollowTheRecordsAndTheFieldOrder) {
    struct Case {
        int area;
        bool isUnion;
        const char* name;
    } cases[] = {{0, true, "tarnwick+player7+union"}, {0, false, "tarnwick+player7"}, {2, false, "tarnwick+player7+2"}};
    for (const Case& c : cases) {
        std::string text = ServerAsk::single().ReqJson("d", c.area, c.isUnion);
        // The ordered variant keeps the keys as they stand in the text; the plain one would sort
        // them and hide the real order.
        auto j = nlohmann::ordered_json::parse(text);
        std::vector<std::string> keys;
        for (auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"openid", "timestamp", "sign", "data"}));
        EXPECT_EQ(j["openid"], c.name);
        std::string ts = std::to_string(j["timestamp"].get<int64_t>());
        // The sign is the hash of name, timestamp and an inner hash of name and suffix. The
        // timestamp is taken from the request itself, as it differs from run to run.
        EXPECT_EQ(j["sign"], Md5(c.name + ts + Md5(std::string(c.name) + kSuffix)));
        EXPECT_EQ(j["data"], "d");
    }
    // The game's helper answers empty input with an empty string, not with the usual digest of no
    // bytes.
    EXPECT_EQ(ServerAsk::MD5(""), "");
    EXPECT_FALSE(game->log().Contains(kSuffix));
}

TEST_F(CloudSaveTest, ReadAndWriteRoundTripAndAWrongSignIsRefusedWithTheRetryDialog) {
    Route();
    EXPECT_TRUE(Write(R"({"money":5})", 2, false));
    EXPECT_TRUE(Write(R"({"union":1})", 0, true));
    EXPECT_EQ(Read(2, false), R"({"money":5})");
    EXPECT_EQ(Read(0, true), R"({"union":1})");
    EXPECT_EQ(Read(0, false), "");  // never written

    // The service refuses a request signed with another suffix; the dialog's button repeats it.
    BuildSettings::Override("cloudSignSuffix", "wrongSuffx");
    std::optional<std::string> got;
    // Asked directly rather than through `Read`, because the dialog's button uses this callback
    // again later, so the variable it fills must outlive the first attempt.
    ServerAsk::single().GetData(2, [&](const std::string& t) { got = t; }, false);
    ASSERT_TRUE(game->StepUntilNet([&] { return DialogOpen(); }));
    EXPECT_FALSE(got);
    EXPECT_EQ(DialogText(), "获取云端存档失败，请重试!\n错误代码: 1002");
    EXPECT_EQ(Tips::single()->titleTxt->text(), "提示");
    EXPECT_EQ(Tips::single()->btnOkTxt->text(), "重试");
    EXPECT_FALSE(Tips::single()->btnNo->gameObject()->activeSelf());
    // The right suffix has to be back before the button is pressed, since the repeated request is
    // signed afresh.
    BuildSettings::Override("cloudSignSuffix", kSuffix);
    Tips::single()->OnClickOk();
    ASSERT_TRUE(game->StepUntilNet([&] { return got.has_value(); }));
    EXPECT_EQ(*got, R"({"money":5})");

    BuildSettings::Override("cloudSignSuffix", "wrongSuffx");
    EXPECT_FALSE(Write("{}", 2, false));
    EXPECT_EQ(DialogText(), "网络异常，请重试！");
    // Closed rather than confirmed, so the refused write is not repeated. It must be closed, or
    // the `Read` below would stop waiting at once.
    Tips::single()->HideDialog();
    BuildSettings::Override("cloudSignSuffix", kSuffix);
    EXPECT_EQ(Read(2, false), R"({"money":5})") << "the refused write stored nothing";
}

TEST_F(CloudSaveTest, WritesThatCannotBeSentSendNothing) {
    eng::LogCapture log;
    // With a valid address set, the empty text is the one reason left for not sending.
    ServerAsk::single().ApiUrl = cloud->Url("/api");
    ServerAsk::single().UpdateData("", 0, [] { ADD_FAILURE(); }, false);
    EXPECT_TRUE(log.Contains("UpdateData json 为空"));
    ServerAsk::single().ApiUrl = "";
    ServerAsk::single().UpdateData("{}", 0, [] { ADD_FAILURE(); }, false);
    EXPECT_TRUE(log.Contains("UpdateData apiurl 未配置"));
    EXPECT_TRUE(HttpManager::httpList().empty());

    // Switched off: both answer at once, with no data.
    ServerAsk::single().SERVER_OPEN = false;
    std::optional<std::string> got;
    bool wrote = false;
    ServerAsk::single().GetData(0, [&](const std::string& t) { got = t; }, true);
    ServerAsk::single().UpdateData("{}", 0, [&] { wrote = true; }, true);
    // Compares against a present empty string, so this also proves that the callback ran. The
    // address is still empty here, so the off switch is looked at before the address.
    EXPECT_EQ(got, "");
    EXPECT_TRUE(wrote);
    EXPECT_TRUE(HttpManager::httpList().empty());
}

// Every fault of the service ends in the read's retry dialog within the time-out (2 s here).
TEST_F(CloudSaveTest, EveryFaultModeEndsInTheRetryDialog) {
    struct Case {
        const char* fault;
        const char* dialogHas;
    } cases[] = {
        {"hang", "错误代码: "},     {"slow", "错误代码: "},    {"truncate", "错误代码: "},
        {"reset", "错误代码: "},    {"badjson", "错误代码: -1"}, {"huge", "larger than"},
    };
    const std::string settings = dir / "settings.json";
    for (const Case& c : cases) {
        // Each case has its own service, which stops at the end of the pass; the next pass points
        // the game at a new one.
        LoopbackServer faulty("cloud", dir.Path(), {"--settings", settings, "--fault", c.fault, "--fault-path", "/api"});
        ASSERT_TRUE(faulty.running());
        ServerAsk::single().ApiUrl = faulty.Url("/api");
        EXPECT_FALSE(Read(0, true)) << c.fault;
        ASSERT_TRUE(DialogOpen()) << c.fault;
        EXPECT_NE(DialogText().find("获取云端存档失败，请重试!"), std::string::npos) << c.fault;
        EXPECT_NE(DialogText().find(c.dialogHas), std::string::npos) << c.fault << ": " << DialogText();
        // An open dialog would end the next case's `Read` before its request had failed.
        Tips::single()->HideDialog();
    }
    // A configuration that cannot be read is reported to the caller.
    LoopbackServer badConfig("cloud", dir.Path(), {"--fault", "badjson"});
    ServerAsk::single().cfgUrls = {badConfig.Url("/config")};
    // Drops the configuration held so far, so the failing fetch starts from none.
    ServerAsk::single().configData.reset();
    std::string failed;
    ServerAsk::single().GetConfigUrl([] { ADD_FAILURE(); }, [&](const std::string& e) { failed = e; });
    ASSERT_TRUE(game->StepUntilNet([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, "服务器配置解析错误(1)");
}

}  // namespace
