// The cross-promotion panel in the first sea area, against the loopback game-list server: the
// hide list, downloaded icons, the advert lock, both entry animations, reopening without a second
// download, failed lists, and the channel manager's list.
#include "fishing/MoreGamePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/DataCenter.h"
#include "engine/platform/Files.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "scenes/UiBuild.h"

namespace {

// One entry for each case: Reef Rally is free, Tuna Dash is locked behind an advert, Secret is
// shown by the list but hidden by the settings, and Lost Icon points at a picture that SetUp never
// creates.
const char* kGames = R"({"games":[
 {"name":"Reef Rally","sprite":"{base}/icons/clownfish.png","gameId":"reef","show":true,"useAd":false},
 {"name":"Tuna Dash","sprite":"{base}/icons/tuna.png","gameId":"tuna","show":true,"useAd":true},
 {"name":"Secret","sprite":"{base}/icons/tuna.png","gameId":"secret","show":true},
 {"name":"Lost Icon","sprite":"{base}/icons/missing.png","gameId":"lost","show":true,"useAd":true}
]})";

// Each test gets a fresh folder to serve. The order is fixed: SetUp fills the folder, the test
// starts a server on it, and Boot then passes that server's address to the game through its
// settings.
class MoreGamePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::Files::WriteAll(site / "games.json", kGames));
        std::filesystem::create_directories(site / "icons");
        for (const char* fish : {"clownfish", "tuna"})
            std::filesystem::copy_file(std::string(TARNWICK_GENERATED_ASSETS) + "/Image/fish/0/1/" + fish + ".png",
                                       site / ("icons/" + std::string(fish) + ".png"));
    }
    // The hidden id is written with spaces and capitals on purpose: "  SECRET " must still match
    // the entry with the id "secret". The server has to exist first, since its address goes into
    // the settings before the game boots.
    std::unique_ptr<GameHarness> Boot(const LoopbackServer& server) {
        GameHarness::Options o;
        o.settings = {{"moreGameUrl", server.Url("/games.json")}, {"moreGameHideIds", {"  SECRET "}}};
        auto game = std::make_unique<GameHarness>(o);
        EXPECT_TRUE(game->Boot());
        EXPECT_TRUE(game->WaitForScene("FishingBoats_0"));
        game->Step(120);  // the loading cover fades out and lets taps through
        return game;
    }
    // Searches root by root and keeps the first match; once something is found the remaining roots
    // are passed over. Returns null if no root holds the name.
    static eng::GameObject* Find(GameHarness& game, const std::string& name) {
        eng::GameObject* found = nullptr;
        game.world().ForEachRoot([&](eng::GameObject& root) {
            if (!found) found = UiBuild::FindDeep(&root, name);
        });
        return found;
    }
    static eng::GameObject* Child(eng::GameObject* anim, const std::string& name) { return UiBuild::FindDeep(anim, name); }
    static bool Settled(MoreGamePanel* more) { return !more->busy(); }
    // Counts the log lines that begin with the list's request, so icon downloads don't add to it.
    // A log that doesn't exist yet gives 0.
    int ListRequests() {
        std::ifstream in(log);
        int n = 0;
        for (std::string l; std::getline(in, l);) n += l.rfind("GET /games.json", 0) == 0;
        return n;
    }
    std::string Shot(GameHarness& game, const std::string& name) {
        std::filesystem::create_directories("screenshots");
        std::string path = std::filesystem::absolute("screenshots/" + name + ".png").string();
        return game.Screenshot(path) ? path : "";
    }

    // Must stay declared before `log`, whose initialiser uses it; members are initialised in the
    // order of declaration.
    TempDir site;
    std::string log = site / "requests.log";
};

TEST_F(MoreGamePanelTest, EntriesWithIconsBadgesAndTheAdvertLockSlideInAndReopenWithoutDownloading) {
    LoopbackServer server("games", site.Path(), {"--request-log", log});
    ASSERT_TRUE(server.running());
    auto game = Boot(server);
    // The key is "more" followed by the game's name. It is set before the panel opens, so the
    // entry's badge can be built from it.
    DataCenter::Instance().SetInt("moreLost Icon", 1);  // unlocked by an advert in an earlier run
    MoreGamePanel* more = MoreGamePanel::Instance();
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->panel->activeSelf());

    game->TapOn(Find(*game, "btnMoreGame"));
    EXPECT_TRUE(more->panel->activeSelf());
    // An idle panel isn't enough to go on: the icon checks below also need the missing picture to
    // have failed, seen in the log, and Tuna Dash's texture to have arrived.
    ASSERT_TRUE(game->StepUntilNet([&] {
        return Settled(more) && game->log().Contains("图片下载失败：") && more->gameCfg.games[1].texture;
    }));
    ASSERT_EQ(more->clones.size(), 3u) << "the hide list takes out \"secret\"";
    const char* names[] = {"Reef Rally", "Tuna Dash", "Lost Icon"};
    // Lost Icon is marked useAd like Tuna Dash, but the unlock stored above takes its badge away.
    const bool badges[] = {false, true, false};
    // An icon that couldn't be downloaded stays fully transparent, while its entry still takes its
    // place in the row.
    const float alphas[] = {1, 1, 0};
    for (size_t k = 0; k < 3; ++k) {
        eng::GameObject* anim = more->clones[k].Get();
        EXPECT_EQ(Child(anim, "Name")->GetComponent<eng::Text>()->text(), names[k]);
        EXPECT_EQ(Child(anim, "Ad")->activeSelf(), badges[k]) << names[k];
        EXPECT_EQ(Child(anim, "Icon")->GetComponent<eng::Image>()->color.a, alphas[k]) << names[k];
        EXPECT_EQ(anim->transform().localPosition().x, 0) << names[k];
    }
    // In the order of kGames, index 2 is Secret, which the list sends with show true; clones[2]
    // above is Lost Icon. An index into one isn't an index into the other.
    EXPECT_FALSE(more->gameCfg.games[2].show);
    Shot(*game, "moregame_portrait");

    // Reopening replays the slide without a second download: entry k starts 10 × k frames later.
    more->Hide();
    game->TapOn(Find(*game, "btnMoreGame"));
    // After 6 frames entry 0 is moving, and entry 1, due after 10, still waits at -1000. The 10
    // further frames below make 16: entry 1 has set off and entry 2, due after 20, hasn't.
    game->Step(6);
    auto x = [&](size_t k) { return more->clones[k]->transform().localPosition().x; };
    EXPECT_GT(x(0), -1000);
    EXPECT_EQ(x(1), -1000);
    EXPECT_EQ(x(2), -1000);
    game->Step(10);
    EXPECT_GT(x(1), -1000);
    EXPECT_EQ(x(2), -1000);
    ASSERT_TRUE(game->StepUntil([&] { return Settled(more); }, 200));
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(x(k), 0);
    EXPECT_EQ(ListRequests(), 1);

    // The locked game's button plays an advert, then unlocks for good; a free game's does nothing.
    game->TapOn(Child(more->clones[0].Get(), "PlayButton"));
    game->TapOn(Child(more->clones[1].Get(), "PlayButton"));
    ASSERT_TRUE(game->StepUntil([&] { return more->gameCfg.games[1].unlocked; }, 1200));
    EXPECT_FALSE(Child(more->clones[1].Get(), "Ad")->activeSelf());
    // The unlock is stored under the same kind of key that was set by hand for Lost Icon, which is
    // how it outlasts the run.
    EXPECT_EQ(DataCenter::Instance().GetInt("moreTuna Dash", 0), 1);
    EXPECT_FALSE(more->gameCfg.games[0].unlocked);
}

TEST_F(MoreGamePanelTest, LandscapeEntriesGrowInOneAfterAnother) {
    LoopbackServer server("games", site.Path());
    auto game = Boot(server);
    MoreGamePanel* more = MoreGamePanel::Instance();
    // Set before Show, so that the opening uses the landscape layout, where entries grow from
    // scale 0 to 1 instead of sliding in.
    more->isPortrait = false;
    more->Show();
    EXPECT_FALSE(more->portrait->activeSelf());
    // The download takes an unknown number of frames, so the 6 steps below are counted from the
    // moment the entries exist.
    ASSERT_TRUE(game->StepUntilNet([&] { return !more->clones.empty(); }));
    auto s = [&](size_t k) { return more->clones[k]->transform().localScale().x; };
    game->Step(6);
    EXPECT_GT(s(0), 0);
    EXPECT_EQ(s(1), 0);
    ASSERT_TRUE(game->StepUntilNet([&] { return Settled(more) && more->gameCfg.games[1].texture; }));
    for (size_t k = 0; k < more->clones.size(); ++k) EXPECT_EQ(s(k), 1);
    Shot(*game, "moregame_landscape");
}

TEST_F(MoreGamePanelTest, AFailedListIsLoggedLeavesNoEntriesAndTheNextOpeningTriesAgain) {
    struct Case {
        const char* fault;
        const char* logHas;
    } cases[] = {{"badjson", "配置文件内容为空或json格式不正确"}, {"reset", "配置获取失败："}, {"huge", "配置获取失败："}};
    for (const Case& c : cases) {
        // Server and game are made anew for each fault. The game is declared second and so is
        // destroyed first, while its server is still there.
        LoopbackServer server("games", site.Path(), {"--fault", c.fault, "--request-log", log});
        auto game = Boot(server);
        MoreGamePanel* more = MoreGamePanel::Instance();
        // The second opening shows that a failed list isn't kept: it must ask the server again,
        // giving 2 requests, where a list that loaded is asked for once however often the panel
        // opens.
        for (int opening = 1; opening <= 2; ++opening) {
            more->Show();
            ASSERT_TRUE(game->StepUntilNet([&] { return Settled(more); })) << c.fault;
            EXPECT_TRUE(game->log().Contains(c.logHas)) << c.fault;
            EXPECT_TRUE(more->clones.empty());
            EXPECT_FALSE(more->loading1->activeSelf());
        }
        EXPECT_EQ(ListRequests(), 2) << c.fault;
        // Clears the count, so that the next fault also starts from 0 requests.
        eng::Files::Remove(log);
    }
}

TEST_F(MoreGamePanelTest, TheChannelManagersListReplacesTheGames) {
    LoopbackServer server("games", site.Path());
    auto game = Boot(server);
    MoreGamePanel* more = MoreGamePanel::Instance();
    // With no list from the channel manager, loading must log that and leave the games empty. The
    // loader is called directly, so the panel needn't be opened.
    MoreGamePanel::channelGameList = [] { return std::nullopt; };
    more->LoadTessarGameConfig();
    EXPECT_TRUE(game->log().Contains("游戏列表为空"));
    EXPECT_TRUE(more->gameCfg.games.empty());
    MoreGamePanel::channelGameList = [] {
        return std::vector<MoreGamePanel::ChannelGame>{{"Kelp Quest", "app42", "icon-address"}};
    };
    more->LoadTessarGameConfig();
    // The hook is static and would outlive this test. It is reset before the ASSERT below, which
    // would otherwise return early and leave it set for later tests.
    MoreGamePanel::channelGameList = nullptr;
    ASSERT_EQ(more->gameCfg.games.size(), 1u);
    const GameItem& g = more->gameCfg.games[0];
    EXPECT_EQ(g.name, "Kelp Quest");
    EXPECT_EQ(g.gameId, "app42");
    EXPECT_EQ(g.sprite, "icon-address");
    // The channel's entry carries just a name, an id and an icon, so show and useAd are filled in
    // by the loader: visible and free of the advert lock.
    EXPECT_TRUE(g.show);
    EXPECT_FALSE(g.useAd);
    for (const char* line : {"导量游戏Kelp Quest", "导量游戏idapp42", "导量游戏图标icon-address"})
        EXPECT_TRUE(game->log().Contains(line)) << line;
}

}  // namespace
