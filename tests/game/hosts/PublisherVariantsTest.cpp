// The publisher-SDK builds (WeChat, Douyin, Kuaishou) from launch, against the loopback publisher
// API: the host login, the SDK's user data into both records, the area entered; a cast stored back
// in the user data and read again on a new device. A failed login and a failed read end in their
// retry dialogs, and the retry gets through once the fault is lifted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/GameData.h"
#include "engine/ui/Text.h"
#include "game/hosts/OneCast.h"
#include "harness/GameHarness.h"
#include "ui/Tips.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/OrvaSdkController.h"

namespace {

// The tests launch whole games against a local publisher API and follow the player's data through
// it. Boot points the game at the API's address, the login and the read of the user data lead into
// the area, and a second game must find what the first one stored. The API keeps one folder for
// the whole test, so starting it again to set or lift a fault does not change where it works.
// StartApi has to run before Boot, which asks the API for its address.
class PublisherVariants : public ::testing::Test {
protected:
    void StartApi(std::vector<std::string> args = {}, int port = 0) {
        // Stops the old API first, so that its port is free when the new one asks for the same
        // number.
        api.reset();
        if (port) args.insert(args.end(), {"--port", std::to_string(port)});
        api = std::make_unique<LoopbackServer>("orva", dir.Path(), args);
        ASSERT_TRUE(api->running());
    }
    std::unique_ptr<GameHarness> Boot(const std::string& variant, const std::string& player) {
        GameHarness::Options o;
        o.variant = variant;
        o.openId = player;
        o.settings = {{"orvaBaseUrl", api->Url("/")}, {"httpTimeoutSeconds", 2}};
        auto game = std::make_unique<GameHarness>(o);
        EXPECT_TRUE(game->Boot());
        return game;
    }
    // Counts frames through StepUntilNet, because the way into the area depends on answers from
    // the API.
    static bool In(GameHarness& game) {
        return game.StepUntilNet([&] { return game.ActiveScene() == "FishingBoats_0"; }, 1500);
    }

    TempDir dir;
    std::unique_ptr<LoopbackServer> api;
};

TEST_F(PublisherVariants, EachVariantKeepsACastsProgressInTheSdkUserData) {
    StartApi();
    for (const char* variant : {"pfwx", "pftt", "pfks"}) {
        SCOPED_TRACE(variant);
        // A separate player for each variant keeps one variant's cast from passing for another's.
        const std::string player = std::string("pf_") + variant;
        CastProgress progress;
        {
            auto game = Boot(variant, player);
            ASSERT_TRUE(In(*game));
            game->Step(2);
            progress = OneCast(*game);
            // The condition is never true, so this runs all 120 frames and gives the upload time
            // to finish before the game is destroyed.
            game->StepUntilNet([] { return false; }, 120);  // the user data on its way
        }
        auto again = Boot(variant, player);
        ASSERT_TRUE(In(*again));
        ExpectProgress(progress);
        EXPECT_FALSE(OrvaSdkController::Instance()->GetServerDataByIndex(0).empty());
        EXPECT_TRUE(again->log().Contains("Korvex数据:Test:")) << "every entry of the user data is logged";
    }
}

TEST_F(PublisherVariants, FailedLoginAndFailedReadEndInTheirRetryDialogs) {
    struct Case {
        const char* what;
        std::vector<std::string> apiFault;
        bool hostLoginFails;
        const char* shown;
    } cases[] = {
        {"host login fails", {}, true, "登录失败"},
        {"user data read fails",
         {"--fault", "badjson", "--fault-path", "/v2/game/loadArchive"},
         false,
         "读取存档失败"},
    };
    StartApi();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The port is read before the restart, because the game and both runs of the API must
        // agree on one address.
        int port = api->port();
        if (!c.apiFault.empty()) StartApi(c.apiFault, port);
        auto game = Boot("pftt", "pf_faults");
        if (c.hostLoginFails) {
            HostStandIn::Config cfg = HostStandIn::Instance().config();
            cfg.loginFails = true;
            HostStandIn::Instance().Configure(cfg);
        }
        Tips* tips = Tips::single();
        ASSERT_TRUE(game->StepUntilNet([&] { return tips->IsDialogOpen(); }, 1500));
        // Here the whole text is compared, so nothing may be added to the message.
        EXPECT_EQ(tips->content->text(), c.shown);
        EXPECT_EQ(tips->titleTxt->text(), "提示");
        EXPECT_EQ(tips->btnOkTxt->text(), "重试");
        EXPECT_EQ(game->ActiveScene(), "Loading");

        // The fault is lifted before the tap, and on the same port, so the retry itself is what
        // gets the game through.
        if (!c.apiFault.empty()) StartApi({}, port);
        if (c.hostLoginFails) {
            HostStandIn::Config cfg = HostStandIn::Instance().config();
            cfg.loginFails = false;
            HostStandIn::Instance().Configure(cfg);
        }
        game->TapOn(tips->btnOk->gameObject());
        EXPECT_TRUE(In(*game));
    }
}

}  // namespace
