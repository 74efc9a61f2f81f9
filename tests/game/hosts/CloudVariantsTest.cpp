// The WeChat and Douyin cloud-save builds from launch, against the loopback cloud-save service:
// configuration, the host login traded for the open id, both records read from the service, the
// area entered; a cast's progress written back and read again on a new device. Every fault of the
// way in ends in its retry dialog, and the retry gets through once the fault is lifted.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/BuildSettings.h"
#include "data/CloudSaveSync.h"
#include "data/GameData.h"
#include "data/ServerAsk.h"
#include "engine/platform/Files.h"
#include "engine/ui/Text.h"
#include "game/hosts/OneCast.h"
#include "harness/GameHarness.h"
#include "ui/Tips.h"
#include "sdk/bridge/HostStandIn.h"

namespace {

// The tests launch whole games against a local cloud-save service. SetUp writes the signing suffix
// for the service, and Boot gives the game the same suffix and the address of the configuration.
// From there the game finds the API, logs in, reads two records and enters the area. The saves lie
// in a folder that outlives both a game and a restart of the service, so a second game can read
// what the first one wrote, and a fault can be set and lifted by starting the service again.
constexpr const char* kSuffix = "t3stSuff1x";  // a test value, given to both sides
constexpr const char* kPlayer = "wx_player9";

class CloudVariants : public ::testing::Test {
protected:
    // The settings file must be written before the service starts, because its path is passed on
    // the command line.
    void SetUp() override {
        settings = dir / "settings.json";
        ASSERT_TRUE(eng::Files::WriteAll(settings, nlohmann::json{{"cloudSignSuffix", kSuffix}}.dump()));
        StartCloud({});
    }
    void StartCloud(std::vector<std::string> extra, int port = 0) {
        // The old service has to be gone before a new one starts, or the two would compete for the
        // same port. Port 0 leaves the option out, and tests read the port in use from the running
        // service.
        cloud.reset();
        std::vector<std::string> args = {"--settings", settings};
        if (port) args.insert(args.end(), {"--port", std::to_string(port)});
        args.insert(args.end(), extra.begin(), extra.end());
        cloud = std::make_unique<LoopbackServer>("cloud", store.Path(), args);
        ASSERT_TRUE(cloud->running());
    }
    std::unique_ptr<GameHarness> Boot(const std::string& variant, const std::string& dataDir = "",
                                      const char* suffix = kSuffix) {
        GameHarness::Options o;
        o.variant = variant;
        o.openId = kPlayer;
        o.dataDir = dataDir;
        o.settings = {
            {"cfgUrls", {cloud->Url("/config")}}, {"cloudSignSuffix", suffix}, {"httpTimeoutSeconds", 2}};
        // Boot returns a value, so it can only use EXPECT here: the ASSERT macros need a function
        // that returns void.
        auto game = std::make_unique<GameHarness>(o);
        EXPECT_TRUE(game->Boot());
        return game;
    }
    // A save as the service keeps it: one file per signed save name, hex-encoded.
    void PlaceSave(const std::string& saveName, const std::string& text) {
        std::string name;
        // Each byte becomes two hex digits, so "wx+" gives 77782b. The unsigned type keeps bytes
        // above 127 from turning negative.
        for (unsigned char c : saveName) name += fmt::format("{:02x}", c);
        ASSERT_TRUE(eng::Files::WriteAll(store / (name + ".save"), text));
    }
    static bool Entered(GameHarness& game) { return game.WaitForScene("FishingBoats_0", 1200); }
    // Tips may not exist yet in the first frames of a launch, so the pointer is checked before it
    // is used.
    static bool DialogOpen() { return Tips::single() && Tips::single()->IsDialogOpen(); }

    // Members are destroyed in reverse order, so the service stops before its folders are removed.
    TempDir dir, store;
    std::string settings;
    std::unique_ptr<LoopbackServer> cloud;
};

TEST_F(CloudVariants, EachVariantEntersWithTheServiceRecordsAndACastComesBackOnANewDevice) {
    for (const char* variant : {"wechat", "wechat-belvane", "tiktok", "tiktok-belvane"}) {
        SCOPED_TRACE(variant);
        const std::string player = std::string(kPlayer);
        // All variants use the same player, so both records are written anew for each one;
        // otherwise the next variant would start from the last one's cast.
        PlaceSave("tarnwick+" + player + "+union", R"({"roleId":0,"roles":[0,2],"ships":[0]})");
        PlaceSave("tarnwick+" + player, R"({"money":4321})");
        // Declared outside the block because the first game is destroyed at its end, before the
        // second one starts.
        CastProgress progress;
        {
            auto game = Boot(variant);
            ASSERT_TRUE(game->StepUntilNet([&] { return game->ActiveScene() == "FishingBoats_0"; }, 1200));
            GameData& data = GameData::Single();
            EXPECT_EQ(data.dataUnion.roles, (std::vector<int>{0, 2}));
            EXPECT_EQ(data.dataMap.money, 4321);
            // The game was given only the configuration address, so this address must have come
            // from the service's answer.
            EXPECT_EQ(ServerAsk::single().ApiUrl, cloud->Url("/api"));
            game->Step(2);
            progress = OneCast(*game);
            // The game may only go once nothing is waiting to be sent, or the second launch could
            // read the record from before the cast.
            ASSERT_TRUE(game->StepUntilNet([] { return !CloudSaveSync::Instance()->Pending(); }, 600));
        }
        auto again = Boot(variant);
        ASSERT_TRUE(again->StepUntilNet([&] { return again->ActiveScene() == "FishingBoats_0"; }, 1200));
        ExpectProgress(progress);
        // The write-back must carry the money along unchanged, not just the depth and bait of the
        // cast.
        EXPECT_EQ(GameData::Single().dataMap.money, 4321);
    }
}

TEST_F(CloudVariants, EveryFaultOnTheWayInEndsInItsRetryDialogAndTheRetryGetsThrough) {
    // Each case breaks one step of the way in. An empty shownStart accepts any text, so the
    // configuration case only asks that the dialog opens.
    struct Case {
        const char* what;
        std::vector<std::string> serverFault;  // the service's fault while it lasts
        bool hostLoginFails;
        const char* suffix;  // the game's signing suffix while it lasts
        const char* shownStart;
    } cases[] = {
        {"host login fails", {}, true, kSuffix, "登录失败"},
        {"configuration fails", {"--fault", "reset", "--fault-path", "/config"}, false, kSuffix, ""},
        {"data read fails",
         {"--fault", "badjson", "--fault-path", "/api"},
         false,
         kSuffix,
         "获取云端存档失败，请重试!"},
        {"bad signature", {}, false, "wrongSuffx", "获取云端存档失败，请重试!\n错误代码: 1002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running game keeps the address it was given at launch, so the faulty and the healthy
        // service must both come up on this same port for the retry to reach them.
        int port = cloud->port();
        if (!c.serverFault.empty()) StartCloud(c.serverFault, port);
        auto game = Boot("wechat", "", c.suffix);
        if (c.hostLoginFails) {
            // The current configuration is copied and put back with one flag changed, so the rest
            // of the host's setup stays as it was.
            HostStandIn::Config cfg = HostStandIn::Instance().config();
            cfg.loginFails = true;
            HostStandIn::Instance().Configure(cfg);
        }
        ASSERT_TRUE(game->StepUntilNet([] { return DialogOpen(); }, 1200));
        Tips* tips = Tips::single();
        // rfind with position 0 tests for a beginning, so further text such as an error code may
        // follow.
        EXPECT_EQ(tips->content->text().rfind(c.shownStart, 0), 0u) << tips->content->text();
        EXPECT_EQ(tips->titleTxt->text(), "提示");
        EXPECT_EQ(tips->btnOkTxt->text(), "重试");
        EXPECT_FALSE(tips->btnNo->gameObject()->activeInHierarchy());
        game->Step(60);
        EXPECT_EQ(game->ActiveScene(), "Loading") << "no way on without the service";

        // Lift the fault and tap the retry button.
        if (!c.serverFault.empty()) StartCloud({}, port);
        if (c.hostLoginFails) {
            HostStandIn::Config cfg = HostStandIn::Instance().config();
            cfg.loginFails = false;
            HostStandIn::Instance().Configure(cfg);
        }
        // The signature case needs the right suffix before the retry; for the others this sets the
        // value they already have.
        BuildSettings::Override("cloudSignSuffix", kSuffix);
        game->TapOn(tips->btnOk->gameObject());
        EXPECT_TRUE(game->StepUntilNet([&] { return game->ActiveScene() == "FishingBoats_0"; }, 1200));
    }
}

TEST(CloudVariantsOffline, WithoutConfigurationAddressesTheServiceIsOffAndTheLocalFilesAreUsed) {
    // No settings are given, so the game has no configuration address and must reach the area on
    // its own, without a host login.
    GameHarness::Options o;
    o.variant = "tiktok";
    o.openId = kPlayer;
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0", 900));
    EXPECT_TRUE(game.log().Contains("<color=#00FFFF>服务器未开启</color>"));
    EXPECT_TRUE(game.log().Contains("<color=#00FFFF>云存储没有打开</color>"));
    EXPECT_FALSE(ServerAsk::single().SERVER_OPEN);
    EXPECT_TRUE(HostStandIn::Instance().calls.empty()) << "no login without a service to log in to";
}

}  // namespace
