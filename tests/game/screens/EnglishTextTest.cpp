// An English player reads no Chinese on any screen: the loading scene, the main screen with the
// bait countdown, every window, the catch result, scraping and cleaning, the coin reward, the
// news, sharing, the unlock announcement and the simulated adverts with the note that closing one
// early gives nothing. Each screen is also
// written to the test build's "screenshots" folder (english_*.png) for a look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "fishing/BaitRecover.h"
#include "fishing/BaitView.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "fishing/MapItem.h"
#include "fishing/MapView.h"
#include "fishing/ResultView.h"
#include "harness/GameHarness.h"
#include "processing/HelpView.h"
#include "processing/InventoryView.h"
#include "processing/ScrapeView.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/AlbumView.h"
#include "screens/CoinRewardView.h"
#include "screens/SettingView.h"
#include "screens/ShopView.h"
#include "screens/SkinView.h"
#include "screens/UnlockView.h"
#include "ui/Notice.h"
#include "ui/ShareView.h"

namespace {

constexpr int kClownfish = 11001, kCan = 11035;

// Han characters, CJK punctuation and full-width forms.
bool IsChinese(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0x3000 && c <= 0x303f) || (c >= 0xff00 && c <= 0xffef);
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3f >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

bool HasChinese(const std::string& text) {
    for (char32_t c : Decode(text))
        if (IsChinese(c)) return true;
    return false;
}

// Every text on screen that holds Chinese, as "object: text". The language menu names Chinese
// in Chinese, so a Chinese reader finds it.
std::vector<std::string> ChineseOnScreen(eng::World& world) {
    std::vector<std::string> found;
    for (eng::Text* t : world.FindObjectsOfType<eng::Text>()) {
        if (!t->gameObject()->activeInHierarchy() || !t->enabled()) continue;
        const std::string shown = t->VisibleText();
        if (shown == "中文") continue;
        if (HasChinese(shown)) found.push_back(t->gameObject()->name() + ": " + shown);
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST(EnglishText, TheLoadingSceneSpeaksEnglish) {
    GameHarness::Options o;
    o.lang = "en";
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    std::vector<std::string> seen;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            for (const std::string& line : ChineseOnScreen(game.world())) seen.push_back(line);
            return game.ActiveScene() == "FishingBoats_0";
        },
        900));
    EXPECT_TRUE(seen.empty()) << Joined(seen);
}

class EnglishScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        sea.Wait(2);  // the loading cover fades away first
    }
    void Expect(const std::string& screen) {
        sea.Shot("english_" + screen);
        const auto found = ChineseOnScreen(sea.game().world());
        EXPECT_TRUE(found.empty()) << screen << ":" << Joined(found);
    }
    void TapButton(const std::string& name) {
        eng::GameObject* b = UiBuild::FindDeep(sea.main().gameObject(), name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->activeInHierarchy()) << name;
        sea.TapOn(b);
        sea.Wait(0.6f);
    }
    void WaitForAdverts() {
        sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 900);
        sea.Wait(0.6f);
    }

    SeaScreens sea{0, "en"};
};

TEST_F(EnglishScreens, EveryWindowOfTheBoat) {
    // Bait below the default runs the countdown badge beside the bait counter.
    GameData::Single().SetBait(3);
    sea.Wait(1.2f);
    ASSERT_NE(BaitRecover::Instance(), nullptr);
    EXPECT_THAT(BaitRecover::Instance()->tRecover->text(), testing::MatchesRegex("29m 5[89]s"));
    Expect("main");

    struct Window {
        const char* name;
        const char* button;
        std::function<void()> close;
    } windows[] = {
        {"shop", "BtnShop", [] { ShopView::Instance()->Hide(); }},
        {"album", "BtnAlbum", [] { AlbumView::Instance()->Hide(); }},
        {"skin", "BtnSkin", [] { SkinView::Instance()->Hide(); }},
        {"settings", "BtnSetting", [] { SettingView::Instance()->Hide(); }},
        {"map", "BtnMap", [] { MapView::Instance()->ClickClose(); }},
        {"bait", "BtnBait", [] { BaitView::Instance()->Hide(); }},
        {"bag", "BtnInventory", [] { InventoryView::Instance()->Hide(); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        TapButton(w.button);
        Expect(w.name);
        w.close();
        WaitForAdverts();
    }

    // The sea map with a locked area selected: the unlock line and the advert button.
    TapButton("BtnMap");
    MapView& map = *MapView::Instance();
    map.ClickMap(nullptr);
    if (map.items.size() > 1 && map.items[1]) {
        sea.TapOn(map.items[1].Get()->gameObject());
        sea.Wait(0.8f);
    }
    Expect("map_locked");
    map.ClickClose();
    WaitForAdverts();
}

TEST_F(EnglishScreens, TheCatchResultScrapingCleaningAndTheCoinReward) {
    FishingLogic& logic = sea.logic();
    logic.maxDepth = 12;
    logic.captureFishNew = {{kClownfish, 1}};
    logic.captureFish = {{kCan, 1}};
    sea.result().Show();
    sea.Wait(1.5f);
    Expect("result");
    sea.result().Hide();
    sea.Wait(0.6f);

    GameData::Single().AddFish(kClownfish, true);
    sea.main().RefreshActionUI(2);
    sea.Wait(0.3f);
    sea.main().ClickGoFishing();
    sea.Wait(1.5f);
    ASSERT_TRUE(ScrapeView::Instance()->IsOpen());
    Expect("scrape");
    ScrapeView::Instance()->Hide();
    WaitForAdverts();

    HelpView::Instance()->Show();
    sea.Wait(1.5f);
    Expect("help");
    HelpView::Instance()->Hide();
    sea.Wait(0.6f);

    CoinRewardView::Instance()->Show(120, 0, {});
    sea.Wait(0.6f);
    Expect("coinreward");
    CoinRewardView::Instance()->Close();
    sea.Wait(0.6f);

    // The news, the share window and the light's unlock announcement.
    Notice::Instance()->Show();
    sea.Wait(0.6f);
    Expect("news");
    Notice::Instance()->Hide();
    ShareView::Instance()->Show();
    sea.Wait(0.6f);
    Expect("share");
    ShareView::Instance()->Hide();
    GameData::Single().SetMaxDepth(1000);
    UnlockView::Instance()->CheckUnlock();
    sea.Wait(0.5f);
    Expect("unlock");
}

// The advert page, and the notice that an advert closed early gave nothing.
TEST_F(EnglishScreens, TheAdvertAndItsNotes) {
    AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Player);
    const int bait = GameData::Single().Bait();
    TapButton("BtnBait");
    eng::GameObject* watch = UiBuild::FindDeep(BaitView::Instance()->gameObject(), "BtnConform");
    ASSERT_NE(watch, nullptr);
    sea.TapOn(watch);
    sea.Wait(1.5f);
    AdActivityPanel* panel = AdActivityPanel::Showing();
    ASSERT_NE(panel, nullptr);
    Expect("advert");

    // Closed early: no reward, and the player is told so.
    panel->OnClickClose();
    sea.Wait(0.2f);
    EXPECT_EQ(GameData::Single().Bait(), bait);
    bool told = false;
    for (eng::Text* t : sea.game().world().FindObjectsOfType<eng::Text>())
        told = told || t->text() == "Closed early: no reward. Watch it to the end next time";
    EXPECT_TRUE(told);
    Expect("advert_closed_early");
    sea.Wait(2.5f);

    // An interstitial and its countdown.
    ASSERT_TRUE(AdActivityPanel::Open(AdActivityPanel::Kind::Interstitial, {}));
    sea.Wait(1.2f);
    Expect("interstitial");
}

}  // namespace
