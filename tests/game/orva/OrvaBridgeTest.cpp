// The game's side of the SDK: the start without and with a host, the cloud-save controller, the
// developer panel and the test-mode dialog, drawn.
#include <filesystem>

#include "OrvaFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "harness/GameHarness.h"
#include "scenes/OrvaTestScene.h"
#include "scenes/UiBuild.h"
#include "sdk/bridge/CSBridge.h"
#include "sdk/bridge/OrvaSdkController.h"
#include "sdk/bridge/OrvaTest.h"
#include "sdk/orva/MPConfig.h"
#include "sdk/orva/SdkManager.h"
#include "ui/Tips.h"

using Korvex::OrvaBase;

// Tests the game's side of the SDK in three settings: with no host, through the cloud-save
// controller with a server, and on screen in a running game. The first two use the fixture's own
// stepping. The screen tests add a GameHarness, configure the host before booting the scene, and
// then act by tapping buttons and reading the panel's text or the dialog. Network answers arrive
// between steps, so results are polled for rather than read at once.
class OrvaBridgeTest : public OrvaFixture {};

TEST_F(OrvaBridgeTest, WithoutAHostTheLocalBridgeAnswersAndTheCoreStaysUnstarted) {
    bool waited = true;
    // The flag is cleared only if a login succeeds, so its staying true shows that the listener
    // was never answered.
    OrvaBase::OnLoginResult({[&](const Korvex::LoginData&) { waited = false; }, {}, {}});
    OrvaSdkOption o;
    o.gid = "tt_sulvo2";
    o.autoInitPF = true;
    Orva::Init(o);
    // A login that must not happen cannot be waited for, so a fixed number of steps gives it the
    // chance to show up.
    Step(30);
    EXPECT_TRUE(log.Contains("===Error:当前平台暂不支持==="));
    EXPECT_FALSE(Korvex::Sdk::SdkManager::Instance().sdkInit);
    EXPECT_TRUE(waited);
    ASSERT_TRUE(dynamic_cast<CSBridge*>(GF::kx.get()));
    auto sys = GF::kx->GetSystemInfoSync();
    // The fields are joined so that one comparison covers them all: three times "devTools", then
    // the version "1.0.0".
    EXPECT_EQ(sys.platform + sys.brand + sys.model + sys.version, "devToolsdevToolsdevTools1.0.0");
    EXPECT_EQ(GF::kx->GetLaunchOptionsSync().scene, "test");
    EXPECT_EQ(GF::kx->GetAccountInfoSync().miniProgram.envVersion, "release");
    Korvex::Bridge::LoginResult got;
    int completes = 0;
    GF::kx->Login({[&](const Korvex::Bridge::LoginResult& r) { got = r; }, {}, [&] { ++completes; }});
    // No step lies between the call and this check, so the local bridge has to answer inside Login
    // itself.
    EXPECT_EQ(got.code + got.pf + std::to_string(got.is_old), "testkx1");
    EXPECT_EQ(completes, 1);
    GF::kx->ShowModal({"body text", "title"});
    EXPECT_TRUE(log.Contains("===OrvaSDK===\nbody text"));
}

TEST_F(OrvaBridgeTest, ControllerSlotsAndSaves) {
    StartServer();
    auto* go = eng::GameObject::Create("OrvaSdkController");
    auto* c = go->AddComponent<OrvaSdkController>();
    c->platform = 2;
    // Before the SDK starts a login waits.
    bool loggedIn = false;
    // The request is kept, not dropped: the same callback fires once StartSdk has run further
    // down.
    c->KSLogin([&](const Korvex::LoginData&) { loggedIn = true; }, {}, {});
    Step(10);
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(c->gid, "tt_sulvo2");  // set at start, even without a host

    c->SetServerData(std::make_shared<Korvex::Json>(Korvex::Json::object()));
    // With an empty dictionary, an index reads as "" whether or not it belongs to an area.
    for (int i : {0, 1, 5, -1}) EXPECT_EQ(c->GetServerDataByIndex(i), "") << i;
    StartSdk(c->gid);
    ASSERT_TRUE(Until([&] { return loggedIn; }));
    Korvex::SharedDict data;
    c->GetData([&](const Korvex::SharedDict& d) { data = d; }, {}, {});
    ASSERT_TRUE(Until([&] { return data != nullptr; }));
    // Passes on the shared pointer the SDK delivered, not a copy, which is what lets the
    // controller and the SDK's cache stay one dictionary.
    c->SetServerData(data);
    Settle();
    // Index -1 writes the shared slot "union", while an area's index is moved up by one in its
    // key: 1 is stored as "Area-2".
    c->SaveData("{\"coins\":1}", -1);
    c->SaveData("area two", 1);
    Settle();
    c->SaveData("{\"coins\":2}", 7);  // the same slot as -1
    Settle();
    // Index 5 was never written, yet it reads the value saved under 7, since both fall back to
    // "union". Index 0 is an area of its own and stays empty.
    EXPECT_EQ(c->GetServerDataByIndex(5), "{\"coins\":2}");
    EXPECT_EQ(c->GetServerDataByIndex(-1), "{\"coins\":2}");
    EXPECT_EQ(c->GetServerDataByIndex(1), "area two");
    EXPECT_EQ(c->GetServerDataByIndex(0), "");
    // The SDK's cache is the controller's dictionary.
    EXPECT_EQ(Korvex::Sdk::SdkManager::Instance().gameData.get(), c->serverData.get());
    auto saves = Requests(V2("game/saveArchive"));
    // A lower bound, because the start can send a save of its own on this route.
    ASSERT_GE(saves.size(), 3u);
    // The slots travel as JSON text inside a string, with "game." in front of each key, and the
    // last save carries both slots, not just the changed one. Reading back below gives the keys
    // without the prefix.
    EXPECT_EQ(Json::parse(saves.back()["body"]["data"].get<std::string>()),
              (Json{{"game.union", "{\"coins\":2}"}, {"game.Area-2", "area two"}}));
    // Read back by a fresh run.
    Reset();
    StartSdk();
    Korvex::SharedDict again;
    OrvaBase::GetUserData({[&](const Korvex::SharedDict& d) { again = d; }, {}, {}});
    ASSERT_TRUE(Until([&] { return again != nullptr; }));
    EXPECT_EQ(*again, (Json{{"union", "{\"coins\":2}"}, {"Area-2", "area two"}}));
}

// The panel and the dialog as a player sees them, in the real game.
class OrvaScreensTest : public OrvaFixture {
protected:
    // The server and the host must be ready before the scene boots, because the panel starts the
    // SDK by itself. The login code picks the mode: "whitecode" leads to test mode. An ASSERT
    // needs a void function and leaves only this one when it fails.
    void Boot(const std::string& loginCode) {
        StartServer();
        harness = std::make_unique<GameHarness>();
        host.kind = HostStandIn::Kind::Douyin;
        host.loginCode = loginCode;
        HostStandIn::Instance().Configure(host);
        ASSERT_TRUE(harness->Boot(OrvaTestScene::kName));
        ASSERT_TRUE(harness->WaitForScene(OrvaTestScene::kName));
        panel = harness->world().FindObjectOfType<OrvaTest>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(Wait([&] { return panel->text->text().rfind("初始化成功：", 0) == 0; }))
            << panel->text->text();
    }
    // Alternates game steps with short waits on the web client, so that answers can arrive while
    // frames run. It gives up after the step limit and returns false.
    bool Wait(const std::function<bool()>& done) {
        return harness->StepUntil(
            [&] {
                eng::WebClient::Shared().Wait(0.002f);
                return done();
            },
            900);
    }
    // Taps the middle between two opposite corners. World corners count y from the bottom and taps
    // from the top, so y is flipped: corners at 100 and 140 on a screen 720 high give 720 - 120 =
    // 600.
    void TapOn(eng::GameObject* o) {
        eng::RectTransform& rt = eng::RectTransform::Of(*o);
        rt.SyncChain();
        eng::Vec2 c[4];
        rt.GetWorldCorners(c);
        harness->Tap(
            {(c[0].x + c[2].x) * 0.5f, static_cast<float>(eng::Screen::height()) - (c[0].y + c[2].y) * 0.5f});
    }
    // Returns the path of the picture, or an empty string if it could not be written.
    std::string Shot(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        std::string path = std::filesystem::absolute("screenshots/" + name + ".png").string();
        return harness->Screenshot(path) ? path : "";
    }
    void TearDown() override {
        // The game goes first, while the fixture's server and host it was using are still there.
        harness.reset();
        OrvaFixture::TearDown();
    }
    std::unique_ptr<GameHarness> harness;
    // Owned by the game's world, so it must not be used once the harness is reset.
    OrvaTest* panel = nullptr;
};

TEST_F(OrvaScreensTest, PanelLogsInShowsEveryCallAndAnswersATap) {
    Boot("hostcode");
    std::vector<std::string> labels;
    for (const auto& child : panel->listView->children()) labels.push_back(child->name());
    EXPECT_EQ(labels,
              (std::vector<std::string>{"广告上报接口", "获取游戏配置", "上报存档数据", "获取存档数据",
                                        "获取所在省份", "上报省份排行榜", "获取省份排行榜", "上报个人排行榜",
                                        "获取个人排行榜", "上报用户信息", "上报数数事件"}));
    TapOn(UiBuild::FindDeep(panel->listView.Get(), "获取游戏配置"));
    ASSERT_TRUE(Wait([&] { return panel->text->text().rfind("获取配置成功：", 0) == 0; }))
        << panel->text->text();
    EXPECT_TRUE(harness->log().Contains("获取配置成功：{\"shareTitle\""));
    TapOn(UiBuild::FindDeep(panel->listView.Get(), "上报存档数据"));
    // Read straight after the tap with no wait: the panel must show this text itself, before any
    // answer comes.
    EXPECT_EQ(panel->text->text(), OrvaTest::kStartedReport);
    TapOn(UiBuild::FindDeep(panel->listView.Get(), "获取所在省份"));
    ASSERT_TRUE(Wait([&] { return panel->text->text().rfind("获取所在省份成功：", 0) == 0; }));
    EXPECT_EQ(panel->text->text(), R"(获取所在省份成功：{"province":"浙江省","provinceCode":"330000"})");

    ASSERT_FALSE(Shot("orva_test_panel").empty());
    // The buttons are white with black labels; the background is the panel's light grey.
    eng::GameObject* first = UiBuild::FindDeep(panel->listView.Get(), "广告上报接口");
    eng::RectTransform& rt = eng::RectTransform::Of(*first);
    eng::Vec2 c[4];
    rt.GetWorldCorners(c);
    // Samples three pixels in from the button's corner, away from the label in the middle, with y
    // flipped as for taps.
    eng::Color inside =
        harness->Pixel(static_cast<int>(c[0].x + 3), eng::Screen::height() - static_cast<int>(c[0].y + 3));
    EXPECT_GT(inside.r, 0.95f);
    EXPECT_GT(inside.b, 0.95f);
    eng::Color outside = harness->Pixel(5, eng::Screen::height() / 2);
    EXPECT_LT(outside.r, 0.95f);
}

TEST_F(OrvaScreensTest, TestModeReportOpensTheHostDialog) {
    Boot("whitecode");
    ASSERT_TRUE(Wait([] { return Korvex::Sdk::MPConfig::orvaTest; }));
    Tips* tips = Tips::single();
    ASSERT_TRUE(tips);
    // The activation report says so at once.
    ASSERT_TRUE(Wait([&] { return tips->IsDialogOpen(); }));
    EXPECT_EQ(tips->titleTxt->text(), "OrvaSDK测试");
    EXPECT_EQ(tips->content->text(), "直投激活上报调用成功");
    tips->OnClickOk();
    TapOn(UiBuild::FindDeep(panel->listView.Get(), "广告上报接口"));
    // Lets the advert report finish, so that its own dialog is dismissed below and does not cover
    // the result dialog.
    Wait([] { return eng::WebClient::Shared().inFlight() == 0; });
    tips->OnClickOk();
    // Opens the result dialog and also returns its text, which is compared with what the dialog
    // shows.
    std::string text = Korvex::Sdk::SdkManager::Instance().PrintTestMsg();
    harness->Step(30);  // the dialog's pop-up
    ASSERT_TRUE(tips->IsDialogOpen());
    EXPECT_EQ(tips->titleTxt->text(), "OrvaSDK测试结果");
    EXPECT_EQ(tips->content->text(), text);
    // Only the two opening lines are fixed: both reports have been sent by now, so both read True.
    EXPECT_EQ(text.rfind("直投激活上报：True\n直投广告上报：True\n", 0), 0u) << text;
    ASSERT_FALSE(Shot("orva_test_mode_dialog").empty());
}
