// The Android channel build from launch: the channel login, the saves the channel keeps, the area
// entered; a cast's progress uploaded to the channel and back on a new device; every fault of the
// login ends in the retry dialog on the loading screen, and the retry gets through once lifted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/TessarManager.h"
#include "data/GameData.h"
#include "engine/platform/Files.h"
#include "engine/ui/Text.h"
#include "fishing/FishingLogic.h"
#include "game/hosts/OneCast.h"
#include "harness/GameHarness.h"
#include "scenes/TessarChannelHost.h"
#include "ui/Tips.h"
#include "tests/TempDir.h"

namespace {

using Op = TessarChannelHost::Op;
using Mode = TessarChannelHost::Mode;

// The id serves both as the harness's open id and in the path of the archive file. The two must
// agree, or a game would not find the archive a test placed for it.
constexpr const char* kPlayer = "tsr_e2e";

// The data folder is left empty by default, so two games started with the same store share the
// channel's archive and nothing on the device.
GameHarness::Options TessarRun(const std::string& store, const std::string& dataDir = "") {
    GameHarness::Options o;
    o.variant = "tessar";
    o.openId = kPlayer;
    o.channelStore = store;
    o.dataDir = dataDir;
    return o;
}

void PlaceArchive(const std::string& store, const std::string& unionJson, const std::string& area0Json) {
    // Both records are JSON texts stored as strings, so they are encoded twice. The inner braces
    // make areasData an array of one element, with area 0 at index 0.
    nlohmann::json archive = {{"unionData", unionJson}, {"areasData", {area0Json}}};
    // A failing ASSERT leaves only the current function and needs that function to return void, as
    // this helper does.
    ASSERT_TRUE(eng::Files::WriteAll(TessarChannelHost::ArchiveFile(store, kPlayer), archive.dump()));
}

TEST(TessarStart, EntersWithTheChannelsSavesAndACastsProgressComesBackOnANewDevice) {
    TempDir store;
    PlaceArchive(store.Path(), R"({"roleId":0,"roles":[0,3],"ships":[0]})", R"({"money":1234,"bait":7})");
    CastProgress progress;
    {
        // The inner block destroys this game before the next one is built, as both work through
        // the same GameData and TessarManager singletons.
        GameHarness game(TessarRun(store.Path()));
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0", 900));
        GameData& data = GameData::Single();
        EXPECT_EQ(data.dataMap.money, 1234) << "the area's record comes from the channel";
        EXPECT_EQ(data.dataUnion.roles, (std::vector<int>{0, 3})) << "the shared record too";
        EXPECT_TRUE(game.log().Contains("TSR SDK 初始化成功："));

        ASSERT_NE(FishingLogic::Instance(), nullptr);
        progress = OneCast(game);
        // The upload runs on after the cast. Leaving the block while it is pending could lose the
        // cast's progress, and the second device would then start from the older archive.
        ASSERT_TRUE(game.StepUntil([] { return !TessarManager::Instance()->UploadPending(); }, 120));
    }
    // A new device: an empty data folder, the same channel account.
    GameHarness again(TessarRun(store.Path()));
    ASSERT_TRUE(again.Boot());
    ASSERT_TRUE(again.WaitForScene("FishingBoats_0", 900));
    // The progress was read on the first device and kept outside its block. Here it can only have
    // come back through the channel's store.
    ExpectProgress(progress);
    EXPECT_EQ(GameData::Single().dataMap.money, 1234);
}

TEST(TessarStart, EveryLoginFaultEndsInTheRetryDialogAndTheRetryGetsThrough) {
    struct Case {
        Op op;
        Mode mode;
        const char* archive;  // the channel's stored archive
        const char* shown;
    } cases[] = {
        {Op::Login, Mode::Fail, "", "渠道服务暂不可用"},
        {Op::Login, Mode::Silent, "", "TSR SDK 登录超时"},
        {Op::Archive, Mode::Fail, "", "渠道服务暂不可用"},
        {Op::Archive, Mode::Answer, "{not json", "读取存档失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TempDir store;
        ASSERT_TRUE(eng::Files::WriteAll(TessarChannelHost::ArchiveFile(store.Path(), kPlayer), c.archive));
        GameHarness game(TessarRun(store.Path()));
        ASSERT_TRUE(game.Boot());
        game.Step();
        TessarChannelHost::Instance().SetMode(c.op, c.mode);
        // In the Silent case no answer comes at all. Cutting the wait to one second lets its
        // timeout show the dialog within the 600 steps below.
        TessarManager::Instance()->answerSeconds = 1.0f;
        Tips* tips = Tips::single();
        ASSERT_TRUE(game.StepUntil([&] { return tips->IsDialogOpen(); }, 600));
        EXPECT_EQ(game.ActiveScene(), "Loading");
        EXPECT_EQ(tips->content->text(), c.shown);
        EXPECT_EQ(tips->titleTxt->text(), "提示");
        EXPECT_EQ(tips->btnOkTxt->text(), "重试");
        EXPECT_FALSE(tips->btnNo->gameObject()->activeInHierarchy());
        // The further 120 frames show that the loading screen does not move on by itself behind
        // the open dialog.
        game.Step(120);
        EXPECT_EQ(game.ActiveScene(), "Loading") << "no way on without the channel";

        // The fault is lifted before the tap, since the tap is what starts the new attempt.
        TessarChannelHost::Instance().SetMode(c.op, Mode::Answer);
        // In the case with the broken archive the host already answers normally and the fault lies
        // in the stored data. Changing the mode would not cure it, so the archive itself is
        // replaced.
        if (c.archive[0]) TessarChannelHost::Instance().SetArchive("");
        game.TapOn(tips->btnOk->gameObject());
        EXPECT_TRUE(game.WaitForScene("FishingBoats_0", 600));
    }
}

}  // namespace
