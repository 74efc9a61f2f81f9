// The Douyin host extras driven by the host's answers: the screen recorder, the feed reward, the
// shortcut, and the WeChat share; with and without a host, and with a host that stays silent.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "base/SeaArea.h"
#include "core/AreaManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "harness/GameHarness.h"
#include "scenes/TipsPrefab.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/TTRequestFeedView.h"
#include "sdk/bridge/TTSidebarManager.h"
#include "sdk/bridge/TikTokRecorder.h"
#include "sdk/bridge/TiktokUtility.h"
#include "sdk/bridge/WXUtility.h"
#include "ui/Tips.h"

namespace {
void UseHost(HostStandIn::Kind kind, std::set<std::string> silent = {}, bool subscribed = false) {
    HostStandIn::Config c;
    c.kind = kind;
    c.silent = std::move(silent);
    c.subscribed = subscribed;
    HostStandIn::Instance().Configure(c);
}
}  // namespace

class HostExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Boot("gallery"));
        game.Step(2);
        eng::GameObject* canvas = eng::UIFactory::CreateCanvas("ExtrasCanvas")->gameObject();
        eng::GameObject* go = eng::GameObject::Create("Recorder", canvas);
        recorder = go->AddComponent<TikTokRecorder>();
        recorder->btnRecord = eng::UIFactory::CreateButton(go, "录制分享");
        recorder->recordLabel = eng::UIFactory::CreateLabel(go, "录制分享");
        recorder->recordIcon = eng::UIFactory::CreateImage(go, "Icon", {40, 40});
        recorder->recordSprites = {eng::Sprite::Create(eng::Texture::Create(4, 4)),
                                   eng::Sprite::Create(eng::Texture::Create(4, 4))};
        game.Step(1);
    }
    void TearDown() override { HostStandIn::Instance().ResetForTests(); }

    GameHarness game;
    TikTokRecorder* recorder = nullptr;
};

TEST_F(HostExtrasTest, RecorderStatesFromTheHostsCallbacks) {
    EXPECT_FALSE(recorder->btnRecord->gameObject()->activeSelf());  // hidden at start
    // No host: the commands do nothing.
    recorder->ClickRecord();
    EXPECT_FALSE(recorder->recording());

    UseHost(HostStandIn::Kind::Douyin);
    recorder->ClickRecord();
    EXPECT_TRUE(recorder->recording());
    EXPECT_EQ(recorder->recordLabel->text(), "录制中");
    EXPECT_EQ(recorder->recordIcon->sprite, recorder->recordSprites[1]);
    EXPECT_TRUE(game.log().Contains("开始录制"));
    recorder->ClickRecord();
    EXPECT_FALSE(recorder->recording());
    EXPECT_EQ(recorder->recordLabel->text(), "录制分享");
    EXPECT_EQ(recorder->recordIcon->sprite, recorder->recordSprites[0]);
    EXPECT_EQ(recorder->m_RecordPath.rfind("ttfile://", 0), 0u);
    recorder->ShareVideo();
    EXPECT_EQ(HostStandIn::Instance().shares.size(), 1u);

    // A silent host never answers: the state stays.
    UseHost(HostStandIn::Kind::Douyin, {"record"});
    recorder->ClickRecord();
    EXPECT_FALSE(recorder->recording());

    // Errors: only -1 (no permission) shows a tip. A clip without a path opens no share view.
    struct Case {
        int code;
        bool tip;
    };
    for (Case c : {Case{-1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.code);
        game.Step(40);  // past the tips' throttle
        game.log().Clear();
        recorder->OnRecordStart();
        recorder->OnRecordError(c.code, "denied");
        EXPECT_FALSE(recorder->recording());
        EXPECT_TRUE(game.log().Contains("录制失败: " + std::to_string(c.code) + ", errMsg: denied"));
        EXPECT_EQ(Tips::single()->tipTxt && Tips::single()->tipTxt->text() == "没有录屏权限", c.tip);
        if (Tips::single()->tipTxt) Tips::single()->tipTxt->SetText("");
    }
    recorder->OnRecordStart();
    recorder->OnRecordComplete("");
    EXPECT_EQ(recorder->recordLabel->text(), "录制分享");
    EXPECT_EQ(recorder->m_RecordPath, "");
}

class FeedViewTest : public ::testing::Test {
protected:
    TTRequestFeedView* Open() {
        eng::GameObject* canvas = eng::UIFactory::CreateCanvas("FeedCanvas")->gameObject();
        eng::GameObject* go = eng::GameObject::Create("Feed", canvas);
        auto* v = go->AddComponent<TTRequestFeedView>();
        v->content = eng::GameObject::Create("Content", go);
        v->openBtn = eng::UIFactory::CreateButton(go, "open");
        v->subscribeBtn = eng::UIFactory::CreateButton(v->content.Get(), "subscribe");
        v->claimBtn = eng::UIFactory::CreateButton(v->content.Get(), "claim");
        game->Step(2);
        return v;
    }
    struct Shown {
        bool open, subscribe, claim;
        bool operator==(const Shown&) const = default;
    };
    static Shown Buttons(TTRequestFeedView* v) {
        return {v->openBtn->gameObject()->activeSelf(), v->subscribeBtn->gameObject()->activeSelf(),
                v->claimBtn->gameObject()->activeSelf()};
    }
    // Boots the game on the test's data folder (a second boot is a restart).
    void Boot() {
        game.reset();
        GameHarness::Options o;
        o.dataDir = data.Path();
        game = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(game->Boot("gallery"));
        game->Step(2);
    }
    void TearDown() override {
        game.reset();
        HostStandIn::Instance().ResetForTests();
    }
    TempDir data;
    std::unique_ptr<GameHarness> game;
};

TEST_F(FeedViewTest, ButtonsFollowTheHostsAnswerAndTheRewardIsClaimedOnce) {
    struct Case {
        HostStandIn::Kind kind;
        std::set<std::string> silent;
        bool subscribed;
        Shown shown;
    };
    const Case cases[] = {
        // No host, or a silent one: no answer, the buttons keep their scene state.
        {HostStandIn::Kind::None, {}, false, {true, true, true}},
        {HostStandIn::Kind::Douyin, {"feedCheck"}, false, {true, true, true}},
        {HostStandIn::Kind::Douyin, {}, false, {true, true, false}},
        {HostStandIn::Kind::Douyin, {}, true, {true, false, true}},
    };
    Boot();
    for (const auto& c : cases) {
        UseHost(c.kind, c.silent, c.subscribed);
        TTRequestFeedView* v = Open();
        EXPECT_EQ(Buttons(v), c.shown) << static_cast<int>(c.kind) << " " << c.subscribed;
        eng::Destroy(v->gameObject());
    }
    // Subscribing through the host shows the claim button; claiming pays once and closes.
    UseHost(HostStandIn::Kind::Douyin);
    TTRequestFeedView* v = Open();
    v->ShowWithoutAnim();
    v->Subscribe();
    EXPECT_EQ(Buttons(v), (Shown{true, false, true}));
    int before = GameData::Single().Money();
    v->ClaimReward();
    game->Step(30);
    EXPECT_EQ(GameData::Single().Money(), before + 10000);
    EXPECT_TRUE(v->IsClaimed());
    EXPECT_FALSE(v->IsOpen());
    EXPECT_EQ(Buttons(v), (Shown{false, false, false}));
    EXPECT_EQ(DataCenter::Instance().GetInt(TTRequestFeedView::RequestFeedKey, 0), 1);

    // After a restart nothing is offered again once the host answers.
    DataCenter::Instance().SavePreferences();
    Boot();
    UseHost(HostStandIn::Kind::Douyin, {}, true);
    v = Open();
    EXPECT_TRUE(v->IsClaimed());
    EXPECT_EQ(Buttons(v), (Shown{false, false, false}));
}

TEST(HostCallsTest, ShortcutShareAndRankNamesByHost) {
    eng::World world;
    int added = 0;
    TiktokUtility::TTAddShortcut([&] { ++added; });
    WXUtility::OnShareAppMessage("钓鱼刮鳞，解压神器在此！", "img");
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(HostStandIn::Instance().calls.empty());

    UseHost(HostStandIn::Kind::Douyin);
    TiktokUtility::TTAddShortcut([&] { ++added; });
    EXPECT_EQ(added, 1);
    UseHost(HostStandIn::Kind::Douyin, {"shortcut"});
    TiktokUtility::TTAddShortcut([&] { ++added; });
    EXPECT_EQ(added, 1);
    WXUtility::OnShareAppMessage("t", "img");  // not the WeChat host
    EXPECT_TRUE(HostStandIn::Instance().shares.empty());
    UseHost(HostStandIn::Kind::WeChat);
    WXUtility::OnShareAppMessage("t", "img");
    EXPECT_EQ(HostStandIn::Instance().shares, (std::vector<std::string>{"t|img"}));

    TiktokUtility::SetRankListMoney(120);
    EXPECT_EQ(TiktokUtility::LastRankListMoney(), 120);
    EXPECT_EQ(TiktokUtility::LastRankListName(), "海域0");
    EXPECT_FALSE(TiktokUtility::CanAddShortcut());
    EXPECT_EQ(TTSidebarManager::firstReward + TTSidebarManager::secondReward, 12000);
    HostStandIn::Instance().ResetForTests();
}

// A person answering the host calls (the page's host simulator): each call waits for its answer,
// and the answer decides what the game hears.
TEST(HostCallsTest, AnsweredHostCallsFollowTheAnswerGiven) {
    UseHost(HostStandIn::Kind::Douyin);
    HostStandIn& host = HostStandIn::Instance();
    std::vector<std::pair<std::string, HostStandIn::AnswerFn>> waiting;
    host.ask = [&](const std::string& call, const std::string&, HostStandIn::AnswerFn answer) {
        waiting.emplace_back(call, std::move(answer));
    };
    struct Case {
        const char* call;
        const char* answer;
        const char* heard;  // what the game's callback got ("" for nothing)
    };
    const Case cases[] = {
        {"login", "tester-7", "code tester-7"},
        {"login", "", "fail login:fail auth deny"},
        {"sidebar", "enter", "entered"},
        {"sidebar", "stay", ""},
    };
    for (const Case& c : cases) {
        std::string heard;
        if (std::string(c.call) == "login")
            host.Login([&](const std::string& code) { heard = "code " + code; },
                       [&](const std::string& err) { heard = "fail " + err; });
        else
            host.NavigateToSidebar([&] { heard = "entered"; });
        ASSERT_EQ(waiting.size(), 1u) << c.call;
        EXPECT_EQ(waiting[0].first, c.call);
        EXPECT_EQ(heard, "") << "nothing is heard before the answer";
        auto answer = std::move(waiting[0].second);
        waiting.clear();
        answer(c.answer);
        EXPECT_EQ(heard, c.heard) << c.call << " answered '" << c.answer << "'";
    }
    host.Share("t", "img");  // recorded as before, and shown to the person
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].first, "share");
    EXPECT_EQ(host.shares, (std::vector<std::string>{"t|img"}));
    host.ResetForTests();
}

// The player data knows no SDK: saving the sea record reaches the rank list over the event bus
// that the boot wires up, under the list of the area in play.
TEST_F(HostExtrasTest, ASavedSeaRecordReportsItsWeekCoinsToTheRankList) {
    GameData::Single().dataMap.weekData.weekMoney = 345;
    GameData::Single().SaveData();
    EXPECT_EQ(TiktokUtility::LastRankListMoney(), 345);
    EXPECT_EQ(TiktokUtility::LastRankListName(), "海域0");

    // The data's area and the scene entry's area are one value.
    SeaArea::current = 1;
    EXPECT_EQ(AreaManager::single().CurrentArea, 1);
    GameData::Single().dataMap.weekData.weekMoney = 7;
    GameData::Single().SaveData();
    EXPECT_EQ(TiktokUtility::LastRankListName(), "海域1");
    EXPECT_EQ(TiktokUtility::LastRankListMoney(), 7);
    AreaManager::single().SetArea(0);
    EXPECT_EQ(SeaArea::current, 0);
}
