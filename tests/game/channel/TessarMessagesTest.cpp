// The channel SDK's answers arrive by method name on the manager's object, in a later frame, and
// do what the channel build needs: logs, the login dialog, the reward, the game list.
#include <string>

#include "engine/ui/Text.h"
#include "game/channel/ChannelFixture.h"

namespace {

// Each case sends one message by name and looks for one exact line at one level. "no network" sent
// to OnTSRInitFailed, for example, must give an Error line that ends in that text.
TEST_F(ChannelFixture, PlainMessagesLogTheirText) {
    struct Case {
        const char* method;
        const char* text;
        eng::LogLevel level;
        const char* line;
    } cases[] = {
        {"OnTSRInitSuccess", R"({"channel":"x"})", eng::LogLevel::Info,
         R"(TSR SDK 初始化成功：{"channel":"x"})"},
        {"OnTSRInitFailed", "no network", eng::LogLevel::Error, "TSR SDK 初始化失败：no network"},
        {"OnSetUserInfoSuccess", "", eng::LogLevel::Info, "TSR SDK SetUserInfo成功"},
    };
    for (const Case& c : cases) {
        // A capture made anew for each case keeps a line logged by an earlier one from satisfying
        // this one.
        eng::LogCapture log;
        Send(c.method, c.text);
        bool found = false;
        // Level and text must match on the same line. Two separate checks would also accept the
        // right text at the wrong level.
        for (const eng::LogLine& l : log.Lines()) found |= l.level == c.level && l.text == c.line;
        EXPECT_TRUE(found) << c.method;
    }
}

TEST_F(ChannelFixture, InitThroughTheChannelAnswersByName) {
    eng::LogCapture log;
    manager->InitTSRSDK();
    // This has to be checked before the Step below, because the frame it runs is the one that
    // delivers the answer.
    EXPECT_FALSE(log.Contains("初始化成功")) << "answers come in a later frame";
    game.Step();
    EXPECT_TRUE(log.Contains("TSR SDK 初始化成功："));
    host().SetMode(TessarChannelHost::Op::Init, TessarChannelHost::Mode::Fail);
    // The same manager can start again after a success. The capture still holds the first answer,
    // which does no harm because the success and failure lines differ.
    manager->InitTSRSDK();
    game.Step();
    EXPECT_TRUE(log.Contains("TSR SDK 初始化失败：渠道服务暂不可用"));
}

// The message's text goes to the log and into the dialog unchanged. The retry word is only the
// button's label: after the tap and one frame the dialog is closed and the host has recorded no
// call.
TEST_F(ChannelFixture, LoginFailureShowsTheErrorWithARetryLabelWhoseButtonOnlyCloses) {
    eng::LogCapture log;
    Send("OnLoginFailed", "账号被封禁");
    EXPECT_TRUE(log.Contains("TSR SDK 登录失败：账号被封禁"));
    ASSERT_TRUE(tips().IsDialogOpen());
    EXPECT_EQ(tips().content->text(), "账号被封禁");
    EXPECT_EQ(tips().titleTxt->text(), "提示");
    EXPECT_EQ(tips().btnOkTxt->text(), "重试");
    EXPECT_FALSE(tips().btnNo->gameObject()->activeInHierarchy()) << "no empty second button";
    game.TapOn(tips().btnOk->gameObject());
    game.Step();
    EXPECT_FALSE(tips().IsDialogOpen());
    EXPECT_TRUE(host().calls.empty()) << "the dialog itself does not log in again";
}

TEST_F(ChannelFixture, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdActivityPanel::Outcome outcome;
        int rewards;
        const char* line;
    } cases[] = {
        {AdActivityPanel::Outcome::Complete, 1, "TSR SDK 激励视频播放完成"},
        {AdActivityPanel::Outcome::Cancel, 0, "TSR SDK 激励视频播放取消"},
    };
    for (const Case& c : cases) {
        AdActivityPanel::SetOutcome(c.outcome);
        eng::LogCapture log;
        int rewards = 0;
        // The failure callback may be null, and the optional last argument is kept in point_name,
        // which is checked before the video has ended.
        manager->ShowReward(
            AdKeys::key1, [&] { ++rewards; }, nullptr, std::string("bait"));
        EXPECT_EQ(manager->point_name, "bait");
        ASSERT_TRUE(game.StepUntil([&] { return log.Contains(c.line); }, 600)) << c.line;
        // The count is read as soon as the log line is seen, so the reward must have been paid by
        // the end of the same step.
        EXPECT_EQ(rewards, c.rewards) << c.line;
        // A second close report (or one for no request) pays nothing more.
        Send("OnRewardAdClose", "1");
        EXPECT_EQ(rewards, c.rewards) << c.line;
        // A std::function tests false when it is empty. The slot is cleared after a cancel as well
        // as after a payment, so a stray close report finds nothing to run.
        EXPECT_FALSE(manager->rewardAdCallback);
    }
}

// "1" means watched to the end and "0" cancelled, and both use up the request. Traced: "0" leaves
// 0 rewards, the "1" after it still 0; with a new callback "1" gives 1, and the repeated "1"
// leaves it at 1.
TEST_F(ChannelFixture, RewardCloseByNameRunsThePendingRewardOnce) {
    int rewards = 0;
    manager->rewardAdCallback = [&] { ++rewards; };
    Send("OnRewardAdClose", "0");
    EXPECT_EQ(rewards, 0);
    Send("OnRewardAdClose", "1");
    EXPECT_EQ(rewards, 0) << "a cancelled request never pays later";
    manager->rewardAdCallback = [&] { ++rewards; };
    Send("OnRewardAdClose", "1");
    Send("OnRewardAdClose", "1");
    EXPECT_EQ(rewards, 1);
}

TEST_F(ChannelFixture, RewardedVideoThatTheChannelRefusesReportsTheFailure) {
    host().SetMode(TessarChannelHost::Op::RewardVideo, TessarChannelHost::Mode::Fail);
    int rewards = 0;
    std::string failure;
    manager->ShowReward(
        AdKeys::key1, [&] { ++rewards; }, [&](const std::string& e) { failure = e; });
    // The refusal arrives through the failure callback within two frames and carries the host's
    // own text.
    game.Step(2);
    EXPECT_EQ(failure, "渠道服务暂不可用");
    // A close report that says "watched" after the refusal must pay nothing, so the refusal has to
    // clear the pending reward too.
    Send("OnRewardAdClose", "1");
    EXPECT_EQ(rewards, 0);
}

TEST_F(ChannelFixture, JumpConfigurationFillsTheGameList) {
    eng::LogCapture log;
    Send("OnGetIaaJumpInfoComplete", "[]");
    // The list is optional, and "[]" sets it to a present but empty one. That differs from no list
    // at all, and it must be asserted because the next line dereferences it.
    ASSERT_TRUE(manager->GameList().game_list);
    EXPECT_TRUE(manager->GameList().game_list->empty());
    EXPECT_TRUE(log.Contains("游戏列表：0"));

    // The second entry has no icon, no banner and a route that is not JSON, yet it is kept and
    // counted. Its route only matters when JumpRoute is called, and then gives an empty appid.
    const std::string two = R"([{"game_id":11,"game_name":"深海厨房","game_icon":"http://127.0.0.1/a.png",
        "game_banner":"b","game_jump_route":"{\"appid\":\"tt-kitchen\",\"path\":\"pages/index\"}"},
        {"game_id":12,"game_name":"云上花园","game_jump_route":"not a route"}])";
    Send("OnGetIaaJumpInfoComplete", two);
    // This reference points into the manager's own list. A list accepted later may replace it, so
    // it is read only before the next message is sent.
    const auto& games = *manager->GameList().game_list;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].game_id, 11);
    EXPECT_EQ(games[0].JumpRoute().appid, "tt-kitchen");
    EXPECT_EQ(games[0].JumpRoute().path, "pages/index");
    EXPECT_EQ(games[1].JumpRoute().appid, "") << "an unreadable route reads as none";
    EXPECT_TRUE(log.Contains("游戏列表：2"));
    EXPECT_TRUE(log.Contains("游戏：深海厨房"));
    EXPECT_TRUE(log.Contains("游戏：云上花园"));

    // A list that cannot be read keeps the one before.
    for (const char* bad : {"{", R"({"game_id":1})", R"([{"game_id":"eleven"}])", "null", R"([3])"}) {
        // The bad texts fail at different depths: broken JSON, an object in place of the array, an
        // id of the wrong type, a bare null, and an element that is no object. After each one the
        // two games from before must still be there.
        eng::LogCapture badLog;
        Send("OnGetIaaJumpInfoComplete", bad);
        EXPECT_TRUE(badLog.Contains("TSR SDK 获取跳转配置信息失败：")) << bad;
        EXPECT_EQ(manager->GameList().game_list->size(), 2u) << bad;
    }
}

TEST_F(ChannelFixture, UnreadableJumpConfigurationWithNoListBeforeStopsAfterTheError) {
    eng::LogCapture log;
    // With no earlier list to fall back on, handling must end at the error line: the optional
    // stays unset, and the count, which would need a list, is not logged.
    Send("OnGetIaaJumpInfoComplete", "{");
    EXPECT_TRUE(log.Contains("TSR SDK 获取跳转配置信息失败："));
    EXPECT_FALSE(log.Contains("游戏列表："));
    EXPECT_FALSE(manager->GameList().game_list);
}

}  // namespace
