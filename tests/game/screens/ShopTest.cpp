// The shop in the real game, driven by taps: paying with coins or an advert, the top level, the
// light and sinker locks and the sinker switch, the tab kept between openings, the save on closing,
// and a gear table without a record.
#include <gtest/gtest.h>

#include <string>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/Tourist.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/ShopContent.h"
#include "screens/ShopController.h"
#include "screens/ShopView.h"

namespace {

using Tab = GameConfig::ShopItemType;

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(ShopView::Instance(), nullptr);
        sea.Wait(2);  // the loading cover fades away first
    }

    ShopView& view() { return *ShopView::Instance(); }
    ShopContent& content() { return *view().shopContent; }
    ShopModel& model() { return view().controller()->model(); }
    eng::GameObject* Find(const std::string& name) { return UiBuild::FindDeep(view().gameObject(), name); }
    bool Shown(const std::string& name) {
        eng::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        eng::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        sea.TapOn(o);
        sea.Wait(0.1f);
    }
    void Open() {
        eng::GameObject* button = UiBuild::FindDeep(sea.main().gameObject(), "BtnShop");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        sea.TapOn(button);
        sea.Wait(0.4f);
        ASSERT_TRUE(view().IsOpen());
    }
    void Close() {
        Tap("BtnClose");
        sea.Wait(0.5f);
        // The interstitial that follows plays itself out.
        sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 600);
        ASSERT_FALSE(view().IsOpen());
    }
    void OpenTab(Tab tab) {
        Tap("Tab_" + std::to_string(static_cast<int>(tab)));
        ASSERT_EQ(model().CurrentTab, tab);
    }
    int Price() { return model().shopViewData->Price(); }

    SeaScreens sea;
};

TEST_F(ShopTest, CoinsPayWhenEnoughAndAnAdvertUpgradesOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int belowPrice;  // money = price − this
        AdActivityPanel::Outcome advert;
        bool rises;
        bool paid;
    } cases[] = {
        {"exact money", 0, AdActivityPanel::Outcome::Complete, true, true},
        {"one short, advert watched", 1, AdActivityPanel::Outcome::Complete, true, false},
        {"one short, advert closed early", 1, AdActivityPanel::Outcome::Cancel, false, false},
        {"one short, no advert in stock", 1, AdActivityPanel::Outcome::Unavailable, false, false},
    };
    GameData& data = GameData::Single();
    Open();
    OpenTab(Tab::Rod);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdActivityPanel::SetOutcome(c.advert);
        const int level = data.RodLevel();
        const int price = Price();
        ASSERT_GT(price, 0);
        data.AddMoney(price - c.belowPrice - data.Money());
        sea.Wait(0.1f);
        Close();  // reopening redraws the advert mark for the new money
        Open();
        ASSERT_EQ(model().CurrentTab, Tab::Rod);
        EXPECT_EQ(content().adGo->activeSelf(), c.belowPrice > 0);
        sea.game().log().Clear();

        Tap("BtnUpgrade");
        sea.Wait(3);  // long enough for the advert to play out or be given up
        ASSERT_TRUE(sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 600));
        sea.Wait(0.1f);

        EXPECT_EQ(data.RodLevel(), c.rises ? level + 1 : level);
        EXPECT_EQ(data.Money(), c.paid ? 0 : price - c.belowPrice);
        EXPECT_EQ(ShopController::updated, c.rises);
        // An advert upgrade is saved at once; a paid one waits for the close.
        EXPECT_EQ(sea.game().log().Contains("保存海域数据"), c.rises && !c.paid);
        EXPECT_EQ(model().shopViewData->Level(), data.RodLevel());
        if (c.paid) {
            EXPECT_EQ(content().adGo->activeSelf(), Price() > 0);
        }
    }
}

TEST_F(ShopTest, ABoughtLevelLightsTheGearAndItsValueUpForAMoment) {
    GameData& data = GameData::Single();
    Open();
    OpenTab(Tab::Hook);
    ASSERT_TRUE(content().iconGlow && content().valueGlow);
    EXPECT_EQ(content().iconGlow->color.a, 0);
    data.AddMoney(Price() - data.Money());
    sea.Wait(0.1f);
    sea.Shot("shop_before_buy");
    Tap("BtnUpgrade");  // tapped, then a tenth of a second: near the peak
    for (ShopContent* c = &content(); const eng::Ref<eng::Image>& glow : {c->iconGlow, c->valueGlow})
        EXPECT_GT(glow->color.a, ShopContent::kBoughtGlow * 0.5f);
    sea.Shot("shop_bought_glow");
    sea.Wait(ShopContent::kBoughtSeconds);
    for (ShopContent* c = &content(); const eng::Ref<eng::Image>& glow : {c->iconGlow, c->valueGlow})
        EXPECT_EQ(glow->color.a, 0);
}

// Each tab shows what its level gives and, after an arrow, what the next level would; the top
// level shows its value alone. The rod's line and the sinker's drop read in metres.
TEST_F(ShopTest, EveryTabShowsTheNextLevelsValue) {
    GameData& data = GameData::Single();
    const ConfigInit& config = *ConfigInit::Instance();
    data.SetMaxDepth(1000);  // light and sinker open
    struct Case {
        Tab tab;
        std::string now, next;  // value lines of levels 1 and 2
    } cases[] = {
        {Tab::Rod, std::to_string(config.GetRodConfigData(1)->length) + " m",
         std::to_string(config.GetRodConfigData(2)->length) + " m"},
        {Tab::Sinker, std::to_string(config.GetSinkerConfigData(1)->depth) + " m",
         std::to_string(config.GetSinkerConfigData(2)->depth) + " m"},
        // A level that changes nothing shown names the first level that does.
        {Tab::HookMaterial, std::to_string(config.GetHookMatConfigData(1)->maxFishCount),
         [&config] {
             int level = 2;
             while (config.GetHookMatConfigData(level)->maxFishCount ==
                    config.GetHookMatConfigData(1)->maxFishCount)
                 ++level;
             return std::to_string(config.GetHookMatConfigData(level)->maxFishCount) + "（第" +
                    std::to_string(level) + "级）";
         }()},
        // The knife's power holds for a few levels; its safe speed changes with every one.
        {Tab::Knife, "安全刮速 " + std::to_string(config.GetKnifeConfigData(1)->speed),
         std::to_string(config.GetKnifeConfigData(2)->speed)},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(ShopModel::TabName(c.tab));
        OpenTab(c.tab);
        const std::string text = content().attLabel->text();
        // A value the next level leaves as it is shows no arrow.
        const std::string line = c.now == c.next ? c.now : c.now + "  \u2192  " + c.next;
        EXPECT_NE((text + "\n").find("\n" + line + "\n"), std::string::npos) << text;
    }
    data.SetRodLevel(config.MaxRodLevel());
    OpenTab(Tab::Knife);
    OpenTab(Tab::Rod);
    EXPECT_EQ(content().attLabel->text().find("\u2192"), std::string::npos) << content().attLabel->text();
}

// The tutorial's first step points at the cast button and its shop step at the shop button
// (children of the buttons, not deck spots); tapping the shop ends the tutorial and the pointer goes.
TEST_F(ShopTest, TheTutorialPointsAtTheCastAndShopButtons) {
    Tourist* tourist = Tourist::Instance();
    ASSERT_NE(tourist, nullptr);
    ASSERT_EQ(tourist->GetIndex(), 1);
    ASSERT_TRUE(tourist->part1 && tourist->part4);
    EXPECT_EQ(tourist->part1->parent(), sea.main().action.Get());
    EXPECT_TRUE(tourist->part1->activeInHierarchy());
    EXPECT_EQ(tourist->part4->parent(), UiBuild::FindDeep(sea.main().gameObject(), "BtnShop"));
    for (int step = 1; step <= 3; ++step) tourist->SetIndex(step);
    EXPECT_FALSE(tourist->part1->activeSelf());
    EXPECT_TRUE(tourist->part4->activeInHierarchy());
    Open();
    EXPECT_EQ(tourist->GetIndex(), Tourist::kFinished);
    EXPECT_FALSE(tourist->part4->activeSelf());
}

TEST_F(ShopTest, AtTheTopLevelOnlyTheMaxLabelShows) {
    GameData& data = GameData::Single();
    const ConfigInit& config = *ConfigInit::Instance();
    data.SetHookLevel(config.MaxHookLevel() - 1);
    data.AddMoney(1000000);
    Open();
    OpenTab(Tab::Hook);
    EXPECT_TRUE(Shown("BtnUpgrade"));
    EXPECT_TRUE(Shown("Price"));
    EXPECT_FALSE(Shown("MaxLabel"));

    Tap("BtnUpgrade");
    EXPECT_EQ(data.HookLevel(), config.MaxHookLevel());
    EXPECT_FALSE(Shown("BtnUpgrade"));
    EXPECT_FALSE(Shown("Price"));
    EXPECT_TRUE(Shown("MaxLabel"));
    EXPECT_EQ(Find("MaxLabel")->GetComponent<eng::Text>()->text(), "已满级");
    sea.Shot("shop_max_hook");

    // The model refuses a level past the table even when asked directly.
    const int money = data.Money();
    model().Upgrade();
    model().UpgradeItemWithAd(true);
    EXPECT_EQ(data.HookLevel(), config.MaxHookLevel());
    EXPECT_EQ(data.Money(), money);
}

TEST_F(ShopTest, LightAndSinkerStayLockedUntilTheirDepthAndTheSwitchIsStored) {
    const IConfig& settings = ConfigInit::Instance()->GameConfig();
    struct Case {
        Tab tab;
        int unlock;
        bool hasSwitch;
    } cases[] = {{Tab::Light, settings.lightUnlock, false}, {Tab::Sinker, settings.sinkerUnlock, true}};
    // The record depth only rises, so the shallower lock goes first.
    ASSERT_LT(settings.lightUnlock, settings.sinkerUnlock);
    GameData& data = GameData::Single();
    DataCenter& prefs = DataCenter::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(ShopModel::TabName(c.tab));
        ASSERT_GT(c.unlock, 0);
        data.SetMaxDepth(c.unlock - 1);
        Open();
        OpenTab(c.tab);
        EXPECT_TRUE(Shown("Locked"));
        EXPECT_FALSE(Shown("Unlocked"));
        EXPECT_EQ(content().lockLabel->text(), "最大深度达到" + std::to_string(c.unlock) + "米解锁");
        sea.Shot("shop_locked_" + ShopModel::TabName(c.tab));
        EXPECT_EQ(Shown("BtnOn"), c.hasSwitch);
        EXPECT_FALSE(Shown("BtnOff"));
        if (c.hasSwitch) {
            // The switch works while the tab is locked.
            Tap("BtnOn");
            EXPECT_EQ(prefs.GetInt(ShopController::keySinkerOnOff, 1), 0);
            EXPECT_FALSE(Shown("BtnOn"));
            Tap("BtnOff");
            EXPECT_EQ(prefs.GetInt(ShopController::keySinkerOnOff, 0), 1);
            EXPECT_TRUE(Shown("BtnOn"));
            Tap("BtnOn");
        }
        Close();

        data.SetMaxDepth(c.unlock);
        Open();
        EXPECT_EQ(model().CurrentTab, c.tab);
        EXPECT_FALSE(Shown("Locked"));
        EXPECT_TRUE(Shown("Unlocked"));
        // The switch shows the stored state when the tab opens again.
        EXPECT_EQ(Shown("BtnOff"), c.hasSwitch);
        Close();
    }
    // Other tabs have neither lock nor switch.
    Open();
    OpenTab(Tab::Knife);
    EXPECT_FALSE(Shown("Locked"));
    EXPECT_FALSE(Shown("BtnOn"));
    EXPECT_FALSE(Shown("BtnOff"));
}

// Every knife level changes what the knife does, and the tab says what: at level 2 the
// scraping power is still 1, but the safe stroke speed is higher.
TEST_F(ShopTest, TheKnifeTabShowsWhatEachLevelChanges) {
    GameData& data = GameData::Single();
    Open();
    OpenTab(Tab::Knife);
    ASSERT_EQ(data.KnifeLevel(), 1);
    // Only what the next level changes gets an arrow: the power stays 1 until level 4.
    EXPECT_EQ(content().attLabel->text(), "刮刀力度\n1\n安全刮速 2500  \u2192  2750");
    data.AddMoney(Price());
    Tap("BtnUpgrade");
    ASSERT_EQ(data.KnifeLevel(), 2);
    EXPECT_EQ(content().attLabel->text(), "刮刀力度\n1\n安全刮速 2750  \u2192  3000");
    data.AddMoney(Price());
    Tap("BtnUpgrade");
    ASSERT_EQ(data.KnifeLevel(), 3);
    EXPECT_EQ(content().attLabel->text(), "刮刀力度\n1  \u2192  2\n安全刮速 3000  \u2192  3250");
}

TEST_F(ShopTest, ReopeningShowsTheLastTab) {
    Open();
    OpenTab(Tab::HookMaterial);
    const std::string name = content().nameLabel->text();
    Close();
    Open();
    EXPECT_EQ(model().CurrentTab, Tab::HookMaterial);
    EXPECT_EQ(content().nameLabel->text(), name);
    for (int i = 0; i < ShopModel::kTabCount; ++i)
        EXPECT_EQ(view().tabIcons[i]->sprite, view().tabSprites[i == 3 ? 1 : 0]) << i;
    EXPECT_FALSE(Shown("Progress"));  // hook material has no pips
    OpenTab(Tab::Knife);
    EXPECT_TRUE(Shown("Progress"));
}

TEST_F(ShopTest, AGearTableWithoutRowsShowsTheTipAndKeepsThePanel) {
    Open();
    const std::string knife = content().nameLabel->text();
    ASSERT_FALSE(knife.empty());
    ConfigInit::Instance()->LoadTable("RodConfig", "level,id,time,speed,length,price\r\n");
    Tap("Tab_1");
    EXPECT_EQ(sea.LastTip(), "获取强化异常，请联系客服！\nRod");
    EXPECT_EQ(content().nameLabel->text(), knife);
    EXPECT_TRUE(sea.game().log().Contains("没有找到等级为"));
    // The knife's price still on show buys nothing on the rod tab.
    GameData& data = GameData::Single();
    data.AddMoney(1000000);
    const int money = data.Money(), knifeLevel = data.KnifeLevel(), rodLevel = data.RodLevel();
    Tap("BtnUpgrade");
    sea.Wait(1);
    EXPECT_EQ(data.Money(), money);
    EXPECT_EQ(data.KnifeLevel(), knifeLevel);
    EXPECT_EQ(data.RodLevel(), rodLevel);
}

// A paid upgrade is saved with its price when the shop closes: a restart has both.
TEST(ShopRestart, ClosingAfterAPaidUpgradeSavesMoneyAndLevelTogether) {
    GameHarness game;
    int money = 0, level = 0;
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        ShopView* view = ShopView::Instance();
        ASSERT_NE(view, nullptr);
        view->Show();
        game.Step(30);
        ShopModel& model = view->controller()->model();
        GameData& data = GameData::Single();
        data.AddMoney(model.shopViewData->Price() + 5);
        money = data.Money() - model.shopViewData->Price();
        level = data.KnifeLevel() + 1;
        model.Upgrade();
        ASSERT_EQ(data.KnifeLevel(), level);
        EXPECT_TRUE(ShopController::updated);
        view->Hide();
        game.Step(30);
        EXPECT_FALSE(ShopController::updated);
    }
    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    EXPECT_EQ(GameData::Single().Money(), money);
    EXPECT_EQ(GameData::Single().KnifeLevel(), level);
}

// Every label of every tab is shown whole in both languages (best fit may shrink it, never cut it).
TEST(ShopLook, EveryTabFitsInChineseAndEnglish) {
    auto letters = [](const std::string& text) {
        std::string out;
        for (char ch : text)
            if (ch != ' ' && ch != '\n') out += ch;
        return out;
    };
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SeaScreens sea(0, lang);
        ASSERT_TRUE(sea.ok());
        sea.Wait(2);
        GameData::Single().SetMaxDepth(100);
        ShopView& view = *ShopView::Instance();
        view.Show();
        sea.Wait(0.5f);
        for (int tab = 0; tab < ShopModel::kTabCount; ++tab) {
            SCOPED_TRACE(tab);
            view.controller()->OnTabSwitched(static_cast<Tab>(tab));
            sea.Wait(0.5f);
            EXPECT_FALSE(sea.Shot(std::string("shop_") + lang + "_" + std::to_string(tab)).empty());
            for (auto* text : sea.game().world().FindObjectsOfType<eng::Text>(false)) {
                if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
                if (!UiBuild::FindDeep(view.gameObject(), text->gameObject()->name())) continue;
                std::string shown;
                for (const std::string& line : text->layout().lines) shown += line;
                EXPECT_EQ(letters(shown), letters(text->VisibleText())) << text->gameObject()->name();
            }
        }
    }
}

}  // namespace
