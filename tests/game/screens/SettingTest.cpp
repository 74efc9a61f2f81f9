// The settings window in the real game, driven by taps: the switches follow the stored volumes
// (0.2 counts as off), turning them off and on again survives a restart, and deleting the saves
// asks first and leaves fresh saves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../TempDir.h"
#include "../fishing/MainViewFixture.h"
#include "core/SoundManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "harness/GameHarness.h"
#include "scenes/UiBuild.h"
#include "screens/SettingView.h"
#include "ui/Tips.h"

namespace {

class SettingScreen {
public:
    explicit SettingScreen(int area = 0, const std::string& lang = "zh") : sea(area, lang) {}

    bool Ready() {
        if (!sea.ok() || !SettingView::Instance() || !SoundManager::Instance()) return false;
        sea.Wait(2);  // the loading cover fades away first
        return true;
    }
    SettingView& view() { return *SettingView::Instance(); }
    SoundManager& sound() { return *SoundManager::Instance(); }
    bool Shown(const std::string& name) {
        eng::GameObject* o = UiBuild::FindDeep(view().gameObject(), name);
        return o && o->activeInHierarchy();
    }
    void TapObject(eng::GameObject* o, const std::string& name) {
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        sea.TapOn(o);
        sea.Wait(0.1f);
    }
    void Tap(const std::string& name) { TapObject(UiBuild::FindDeep(view().gameObject(), name), name); }
    // Through the main screen's settings button.
    void Open() {
        TapObject(UiBuild::FindDeep(sea.main().gameObject(), "BtnSetting"), "BtnSetting");
        sea.Wait(0.4f);
        ASSERT_TRUE(view().IsOpen());
    }
    void Close() {
        Tap("BtnSettingClose");
        sea.Wait(0.4f);
        ASSERT_FALSE(view().IsOpen());
    }
    // Which side of each switch shows: true for on.
    bool MusicShowsOn() { return Shown("BtnMusicOn") && !Shown("BtnMusicOff"); }
    bool MusicShowsOff() { return !Shown("BtnMusicOn") && Shown("BtnMusicOff"); }
    bool SoundShowsOn() { return Shown("BtnSoundOn") && !Shown("BtnSoundOff"); }
    bool SoundShowsOff() { return !Shown("BtnSoundOn") && Shown("BtnSoundOff"); }

    SeaScreens sea;
};

TEST(SettingView, SwitchesFollowTheVolumesWithTwoTenthsCountingAsOff) {
    SettingScreen s;
    ASSERT_TRUE(s.Ready());
    struct Case {
        float volume;
        bool on;
    } cases[] = {{0.0f, false}, {0.2f, false}, {0.21f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        s.sound().SetMusicVolume(c.volume);
        s.sound().SetSoundVolume(c.volume);
        eng::Audio::ClearPlayedLog();
        s.Open();
        EXPECT_EQ(eng::Audio::PlayedLog().back().clip, "UIClick");
        EXPECT_TRUE(c.on ? s.MusicShowsOn() : s.MusicShowsOff());
        EXPECT_TRUE(c.on ? s.SoundShowsOn() : s.SoundShowsOff());
        // Neither customer service nor deleting the saves is offered.
        EXPECT_FALSE(s.Shown("BtnKefu"));
        EXPECT_FALSE(s.Shown("BtnClear"));
        s.Close();
    }
}

TEST(SettingView, SwitchedOffStaysOffAfterARestartAndOnRestoresTheDefault) {
    GameHarness game;
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        SettingView* view = SettingView::Instance();
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(sound, nullptr);
        sound->SetMusicVolume(0.6f);
        view->Show();
        game.Step(30);
        // On again means the default volume, not the one before.
        view->ClickMusicSwitch(false);
        EXPECT_TRUE(game.log().Contains("点击音乐开关False"));
        view->ClickMusicSwitch(true);
        EXPECT_TRUE(game.log().Contains("点击音乐开关True"));
        EXPECT_FLOAT_EQ(sound->Musicvolume(), sound->defMusic);
        view->ClickMusicSwitch(false);
        view->ClickSoundSwitch(false);
        EXPECT_FALSE(view->isMusicOn);
        EXPECT_FALSE(view->isSoundOn);
        EXPECT_FLOAT_EQ(sound->Musicvolume(), 0);
        EXPECT_FLOAT_EQ(sound->Soundvolume(), 0);
        // Closed at once, before any save flushes the store.
    }
    game.Restart();
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        EXPECT_FLOAT_EQ(sound->Musicvolume(), 0);
        EXPECT_FLOAT_EQ(sound->Soundvolume(), 0);
    }
}

TEST(SettingView, DeletingTheSavesAsksFirstAndLeavesFreshSaves) {
    TempDir copy;
    {
        SettingScreen s;
        ASSERT_TRUE(s.Ready());
        Tips* tips = Tips::single();
        ASSERT_NE(tips, nullptr);
        const std::string dir = s.sea.game().dataDir();
        GameData& data = GameData::Single();
        data.AddMoney(500);
        data.SetMaxDepth(80);
        data.SaveData();
        data.SaveData();  // a backup copy of the progress exists too
        data.SaveUnion();
        ASSERT_TRUE(eng::Files::Exists(dir + "/gamedata_local.dt.bak"));

        struct Answer {
            bool confirm;
            int money;
        } answers[] = {{false, 500}, {true, 0}};
        for (const Answer& a : answers) {
            SCOPED_TRACE(a.confirm);
            // The button is not offered, but the action works when called.
            s.view().ClickClear();
            s.sea.Wait(0.5f);
            ASSERT_TRUE(tips->IsDialogOpen());
            EXPECT_EQ(tips->content->text(), "删除所有存档?");
            EXPECT_EQ(tips->titleTxt->text(), "提示");
            EXPECT_EQ(tips->btnOkTxt->text(), "删除");
            EXPECT_EQ(tips->btnNoTxt->text(), "取消");
            s.sea.game().log().Clear();
            s.TapObject((a.confirm ? tips->btnOk : tips->btnNo)->gameObject(), "dialog button");
            s.sea.Wait(0.5f);
            EXPECT_FALSE(tips->IsDialogOpen());
            EXPECT_EQ(data.Money(), a.money);
            EXPECT_EQ(s.sea.game().log().Contains("保存海域数据"), a.confirm);
        }
        EXPECT_EQ(s.sea.LastTip(), "存档已删除!");
        EXPECT_EQ(data.MaxDepth(), 0);
        EXPECT_TRUE(s.sea.game().log().Contains("保存互通数据"));
        // Fresh saves are on disk and no copy of the old progress is left to come back.
        EXPECT_TRUE(eng::Files::Exists(dir + "/gamedata_local.dt"));
        EXPECT_TRUE(eng::Files::Exists(dir + "/uniondata_local.dt"));
        EXPECT_FALSE(eng::Files::Exists(dir + "/gamedata_local.dt.bak"));
        std::filesystem::copy(
            dir, copy.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    GameHarness::Options o;
    o.dataDir = copy.Path();
    GameHarness again(o);
    ASSERT_TRUE(again.Boot());
    ASSERT_TRUE(again.WaitForScene("FishingBoats_0"));
    EXPECT_EQ(GameData::Single().Money(), 0);
    EXPECT_EQ(GameData::Single().MaxDepth(), 0);
}

// The two-entry language menu: the entry in use is marked, a tap switches every text at once,
// and the choice is stored as "LanguageName" so the next start keeps it.
TEST(SettingView, TheLanguageMenuSwitchesAndTheChoiceOutlivesARestart) {
    TempDir dir;
    {
        SettingScreen s(0, "en");
        ASSERT_TRUE(s.Ready());
        s.Open();
        eng::Text* title = UiBuild::FindDeep(s.view().gameObject(), "Title")->GetComponent<eng::Text>();
        EXPECT_EQ(title->text(), "Settings");
        EXPECT_TRUE(s.Shown("BtnLanguageEnOn") && !s.Shown("BtnLanguageEnOff"));
        EXPECT_TRUE(s.Shown("BtnLanguageZhOff") && !s.Shown("BtnLanguageZhOn"));
        s.Tap("BtnLanguageZhOff");
        EXPECT_EQ(title->text(), "设置");
        EXPECT_TRUE(s.Shown("BtnLanguageZhOn") && s.Shown("BtnLanguageEnOff"));
        EXPECT_EQ(DataCenter::Instance().GetString("LanguageName", ""), "Chinese");
        // Texts the main screen writes itself follow too.
        EXPECT_NE(s.sea.main().tMaxDepth->text().find("最大深度"), std::string::npos);
        std::filesystem::copy(s.sea.game().dataDir(), dir.Path(), std::filesystem::copy_options::recursive |
                                                                      std::filesystem::copy_options::overwrite_existing);
    }
    GameHarness::Options o;
    o.dataDir = dir.Path();
    o.lang = "";  // what is stored decides
    GameHarness again(o);
    ASSERT_TRUE(again.Boot());
    ASSERT_TRUE(again.WaitForScene("FishingBoats_0"));
    ASSERT_NE(SettingView::Instance(), nullptr);
    SettingView::Instance()->Show();
    again.Step(30);
    eng::GameObject* title = UiBuild::FindDeep(SettingView::Instance()->gameObject(), "Title");
    EXPECT_EQ(title->GetComponent<eng::Text>()->text(), "设置");
    eng::GameObject* english = UiBuild::FindDeep(SettingView::Instance()->gameObject(), "BtnLanguageEnOff");
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(english->activeInHierarchy());
}

// The window in both languages, for looking over.
class SettingLook : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingLook, SwitchesAndTheDeleteDialog) {
    const std::string lang = GetParam();
    SettingScreen s(0, lang);
    ASSERT_TRUE(s.Ready());
    s.sound().SetSoundVolume(0);
    s.Open();
    eng::GameObject* title = UiBuild::FindDeep(s.view().gameObject(), "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<eng::Text>()->text(), lang == "zh" ? "设置" : "Settings");
    EXPECT_FALSE(s.sea.Shot("setting_" + lang).empty());
    s.view().ClickClear();
    s.sea.Wait(0.5f);
    EXPECT_EQ(Tips::single()->content->text(), lang == "zh" ? "删除所有存档?" : "Delete all saves?");
    EXPECT_FALSE(s.sea.Shot("setting_delete_" + lang).empty());
    Tips::single()->OnClickNo();
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingLook, ::testing::Values("zh", "en"));

}  // namespace
