// The channel build's cross-promotion panel: the channel's game list (its jump configuration)
// fills it, each game's name, the appid of its jump route and its icon downloaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MoreGamePanel.h"
#include "harness/GameHarness.h"
#include "scenes/TessarChannelHost.h"
#include "scenes/UiBuild.h"

namespace {

// Roots are visited in the world's order and the first match is kept, because the test on found
// skips the search in the later ones. With no match the result is null, so a caller must check it
// before using it.
eng::GameObject* Find(GameHarness& game, const std::string& name) {
    eng::GameObject* found = nullptr;
    game.world().ForEachRoot([&](eng::GameObject& root) {
        if (!found) found = UiBuild::FindDeep(&root, name);
    });
    return found;
}

TEST(TessarGameList, TheChannelsGamesFillTheCrossPromotionPanel) {
    TempDir site, store;
    std::filesystem::create_directories(site / "icons");
    // Only tuna.png is put behind the server. The list below also names missing.png, so one icon
    // arrives and the other one fails.
    std::filesystem::copy_file(std::string(TARNWICK_GENERATED_ASSETS) + "/Image/fish/0/1/tuna.png",
                               site / "icons/tuna.png");
    LoopbackServer games("games", site.Path());
    ASSERT_TRUE(games.running());

    GameHarness::Options o;
    o.variant = "tessar";
    o.channelStore = store.Path();
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    // The running configuration is copied and only its jump list replaced, so the store folder and
    // the other settings stay as the harness left them.
    TessarChannelHost::Config channel = TessarChannelHost::Instance().config();
    // The route is JSON text inside a JSON string, which is why its quotes are escaped. The
    // panel's id comes from there: game_id 1 ends up as "tt-kitchen".
    channel.jumpList =
        R"([{"game_id":1,"game_name":"深海厨房","game_icon":")" + games.Url("/icons/tuna.png") +
        R"(","game_jump_route":"{\"appid\":\"tt-kitchen\",\"path\":\"pages/index\"}"},
                         {"game_id":2,"game_name":"云上花园","game_icon":")" +
        games.Url("/icons/missing.png") + R"(","game_jump_route":"{\"appid\":\"tt-garden\"}"}])";
    TessarChannelHost::Instance().Configure(channel);
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0", 900));
    game.Step(120);  // the loading cover fades out and lets taps through

    eng::GameObject* button = Find(game, "btnMoreGame");
    ASSERT_NE(button, nullptr) << "the channel's list brings the Games button";
    game.TapOn(button);
    MoreGamePanel* more = MoreGamePanel::Instance();
    // The wait covers both downloads: the first texture is there and the failure of the second is
    // logged. The check for an empty list must stand before games[0], since indexing an empty
    // vector is undefined.
    ASSERT_TRUE(game.StepUntilNet([&] {
        return !more->busy() && !more->gameCfg.games.empty() && more->gameCfg.games[0].texture &&
               game.log().Contains("图片下载失败：");
    }));
    ASSERT_EQ(more->gameCfg.games.size(), 2u);
    EXPECT_EQ(more->gameCfg.games[0].gameId, "tt-kitchen");
    EXPECT_EQ(more->gameCfg.games[1].gameId, "tt-garden");
    ASSERT_EQ(more->clones.size(), 2u);
    EXPECT_EQ(UiBuild::FindDeep(more->clones[0].Get(), "Name")->GetComponent<eng::Text>()->text(),
              "深海厨房");
    // Alpha tells the two outcomes apart: 1 shows the icon that arrived, 0 keeps the image without
    // a picture invisible while its entry stays in the list.
    EXPECT_EQ(UiBuild::FindDeep(more->clones[0].Get(), "Icon")->GetComponent<eng::Image>()->color.a, 1);
    EXPECT_EQ(UiBuild::FindDeep(more->clones[1].Get(), "Icon")->GetComponent<eng::Image>()->color.a, 0);
    EXPECT_TRUE(game.log().Contains("导量游戏深海厨房"));
    EXPECT_TRUE(game.log().Contains("导量游戏idtt-kitchen"));
}

}  // namespace
