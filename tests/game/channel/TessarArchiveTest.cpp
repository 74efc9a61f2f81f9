// Login through the channel, the cloud archive it keeps, and uploads of the saves to it.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "channel/TessarData.h"
#include "game/channel/ChannelFixture.h"

namespace {

using Op = TessarChannelHost::Op;
using Mode = TessarChannelHost::Mode;

// Outcome of one login attempt. Both callbacks raise the counter, so a test can wait for either
// and also notice a second answer.
struct Login {
    std::optional<std::string> openId, error;
    int answers = 0;
};

// The callbacks keep a reference to the result, so it has to live until the last answer can have
// arrived.
void StartLogin(TessarManager* m, Login& seen) {
    m->LoginAndGetServerData(
        [&seen](const std::string& id) {
            seen.openId = id;
            ++seen.answers;
        },
        [&seen](const std::string& e) {
            seen.error = e;
            ++seen.answers;
        });
}

bool Called(const std::vector<std::string>& calls, const std::string& name) {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

TEST_F(ChannelFixture, LoginLoadsTheArchiveTheChannelKeeps) {
    // The areas and the union data are JSON texts stored as strings inside the JSON archive, hence
    // the escaped quotes. The manager returns the inner text without parsing it further.
    host().SetArchive(R"({"unionData":"{\"u\":1}","areasData":["{\"a\":0}","{\"a\":1}"]})");
    // Starts before the login, so the checks at the end cover everything logged while the token
    // was handled.
    eng::LogCapture log;
    Login seen;
    StartLogin(manager, seen);
    ASSERT_TRUE(game.StepUntil([&] { return seen.answers > 0; }, 60));
    EXPECT_EQ(seen.openId, "tsr_test_player");
    EXPECT_EQ(manager->UserInfo().uid, "uid_tsr_test_player");
    EXPECT_EQ(manager->UserInfo().unionId, "union_tsr_test_player");
    EXPECT_EQ(manager->token, "token_tsr_test_player");
    EXPECT_EQ(manager->GetUnionData(), R"({"u":1})");
    EXPECT_EQ(manager->GetCrrentAreaData(1), R"({"a":1})");
    // The archive has two areas, so these are the indexes just outside it on either side.
    for (int index : {-1, 2}) EXPECT_EQ(manager->GetCrrentAreaData(index), std::nullopt) << index;
    for (const char* call : {"login", "setUserInfo", "reportActive", "getCloudArchive", "getIaaJumpInfo"})
        EXPECT_TRUE(Called(host().calls, call)) << call;
    EXPECT_FALSE(Called(host().calls, "reportCreateRole")) << "the player is known to the channel";
    EXPECT_FALSE(log.Contains("token_")) << "the session token is never logged";
    EXPECT_FALSE(log.Contains("session_"));
}

TEST_F(ChannelFixture, FirstLoginWithTheChannelReportsANewRole) {
    Login seen;
    StartLogin(manager, seen);
    ASSERT_TRUE(game.StepUntil([&] { return seen.answers > 0; }, 60));
    EXPECT_EQ(seen.openId, "tsr_test_player");
    EXPECT_EQ(manager->GetUnionData(), "");
    // A new player gets an empty list of areas, not a missing one. The difference matters because
    // uploads are refused when the list is missing.
    ASSERT_TRUE(manager->serverData && manager->serverData->areasData);
    EXPECT_TRUE(manager->serverData->areasData->empty());
    EXPECT_TRUE(Called(host().calls, "reportCreateRole"));
}

TEST_F(ChannelFixture, EveryLoginFaultEndsInTheFailureCallbackAndTheRetrySucceedsOnceLifted) {
    // Each row breaks one step of the login. A refusal passes on the channel's own message,
    // silence ends in a time-out message naming the step, and the last row is answered but with an
    // archive of the wrong shape.
    struct Case {
        Op op;
        Mode mode;
        const char* archive;
        const char* error;
    } cases[] = {
        {Op::Login, Mode::Fail, "", "渠道服务暂不可用"},
        {Op::Login, Mode::Silent, "", "TSR SDK 登录超时"},
        {Op::Archive, Mode::Fail, "", "渠道服务暂不可用"},
        {Op::Archive, Mode::Silent, "", "TSR SDK 读取存档超时"},
        {Op::Archive, Mode::Answer, R"({"areasData":"not a list"})", "读取存档失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        host().SetArchive(c.archive);
        host().SetMode(c.op, c.mode);
        Login seen;
        StartLogin(manager, seen);
        // kPastTimeout is 1.0 x 60 + 30 = 90 frames, so the one-second limit for a silent channel
        // has run out with 30 frames to spare.
        ASSERT_TRUE(game.StepUntil([&] { return seen.answers > 0; }, kPastTimeout));
        EXPECT_EQ(seen.error, c.error);
        EXPECT_FALSE(seen.openId);
        EXPECT_TRUE(tips().IsDialogOpen());
        EXPECT_EQ(tips().content->text(), c.error);
        game.Step(kPastTimeout);  // nothing more arrives, not even a time-out
        EXPECT_EQ(seen.answers, 1);
        // Closes the dialog so that the check in the next round cannot pass on this one.
        tips().HideDialog();

        // The same manager tries again without a reset, so a failed attempt must leave nothing
        // behind that blocks the next. Clearing the archive also removes the malformed one of the
        // last row.
        host().SetMode(c.op, Mode::Answer);
        host().SetArchive("");
        Login again;
        StartLogin(manager, again);
        ASSERT_TRUE(game.StepUntil([&] { return again.answers > 0; }, 60));
        EXPECT_EQ(again.openId, "tsr_test_player");
        EXPECT_EQ(again.answers, 1);
    }
}

TEST_F(ChannelFixture, AnArchiveThatCannotBeReadIsNeverUploadedOver) {
    host().SetArchive("{broken");
    Login seen;
    StartLogin(manager, seen);
    ASSERT_TRUE(game.StepUntil([&] { return seen.answers > 0; }, 60));
    EXPECT_EQ(seen.error, "读取存档失败");
    eng::LogCapture log;
    // After the failed read there is no server data to add to, so both uploads are refused with a
    // log line. Sending them would replace the player's stored archive with a nearly empty one.
    manager->UploadUnionData(R"({"u":2})");
    manager->UploadData(R"({"a":2})", 0);
    // Uploads go out in a later frame, so a few frames must pass before an untouched archive
    // proves anything.
    game.Step(5);
    EXPECT_EQ(log.Count("serverData 或 areasData 未初始化"), 2);
    EXPECT_EQ(host().Archive(), "{broken") << "the channel's copy is left alone";
}

TEST_F(ChannelFixture, UploadPlacesEachAreaWithoutGaps) {
    // The rows build on each other: every step starts from the list that the one before it left.
    // Where an error is given, the list must stay as it was.
    struct Step {
        const char* text;
        int index;
        std::vector<std::string> areas;
        const char* error;
    } steps[] = {
        {"a0", 0, {"a0"}, nullptr},  // index 0 on an empty list appends
        {"a1", 1, {"a0", "a1"}, nullptr},
        {"a7", 7, {"a0", "a1", "a7"}, nullptr},  // beyond the end: the third entry
        {"b1", 1, {"a0", "b1", "a7"}, nullptr},  // replaced in place
        {"x", -1, {"a0", "b1", "a7"}, "无效的索引值: -1"},
        {"", 0, {"a0", "b1", "a7"}, "上传数据为空"},
    };
    for (const Step& s : steps) {
        eng::LogCapture log;
        manager->UploadData(s.text, s.index);
        EXPECT_EQ(*manager->serverData->areasData, s.areas) << s.text;
        EXPECT_TRUE(!s.error || log.Contains(s.error)) << s.text;
    }
    // A missing list, unlike the empty one that the first step started from, makes the upload be
    // refused.
    manager->serverData->areasData = std::nullopt;
    eng::LogCapture log;
    manager->UploadData("a", 0);
    EXPECT_TRUE(log.Contains("serverData 或 areasData 未初始化"));
}

TEST_F(ChannelFixture, UploadsReachTheChannelNewestFirstAndAFailedOneIsSentAgain) {
    manager->UploadUnionData(R"({"u":1})");
    manager->UploadData(R"({"a":1})", 0);
    EXPECT_EQ(host().savesStored, 0) << "uploads wait a frame, so one frame's saves go up together";
    ASSERT_TRUE(game.StepUntil([&] { return !manager->UploadPending(); }, 30));
    // The union data and the area were set in the same frame and reach the channel as one save
    // holding both.
    EXPECT_EQ(host().savesStored, 1);
    auto stored = TessarServerData::Parse(host().Archive());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->unionData, R"({"u":1})");
    EXPECT_EQ(*stored->areasData, std::vector<std::string>{R"({"a":1})"});

    // The channel refuses, then is silent: the upload stays pending and is sent again.
    for (Mode fault : {Mode::Fail, Mode::Silent}) {
        host().SetMode(Op::Save, fault);
        eng::LogCapture log;
        manager->UploadData(R"({"a":2})", 0);
        // A refusal arrives within a few frames, while silence counts as a failure only after the
        // full time-out.
        game.Step(fault == Mode::Fail ? 10 : kPastTimeout);
        EXPECT_TRUE(log.Contains("TSR SDK 存档: 上传失败")) << static_cast<int>(fault);
        EXPECT_TRUE(manager->UploadPending());
        // The retry has to send the current data, not a copy of what failed: the channel must end
        // up with 3, never having to store 2.
        manager->UploadData(R"({"a":3})", 0);  // a newer save while waiting
        host().SetMode(Op::Save, Mode::Answer);
        // 60 x 130 frames are 130 seconds of game time at 60 frames a second, which leaves room
        // for the pause before the upload is sent again.
        ASSERT_TRUE(game.StepUntil([&] { return !manager->UploadPending(); }, 60 * 130));
        EXPECT_EQ(TessarServerData::Parse(host().Archive())->areasData->at(0), R"({"a":3})");
    }
}

}  // namespace
