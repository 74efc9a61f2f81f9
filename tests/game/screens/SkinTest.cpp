// The skin screen in the real game, driven by taps: what each kind of role offers (free, depth in
// its own area, advert, activity), claiming and then using, the bonus, adverts that are not
// watched to the end, the ship carousel's arrows and slides, and the look in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/SkinManager.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/RoleItemUI.h"
#include "screens/SkinRole.h"
#include "screens/SkinShip.h"
#include "screens/SkinView.h"

namespace {

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

class SkinScreen {
public:
    explicit SkinScreen(const std::string& lang = "zh") : sea(0, lang) {}

    bool Ready() {
        if (!sea.ok() || !SkinView::Instance()) return false;
        sea.Wait(2);  // the loading cover fades away first
        return true;
    }
    SkinView& view() { return *SkinView::Instance(); }
    SkinRole& roles() { return *view().skinRole; }
    SkinShip& ships() { return *view().skinShip; }
    eng::GameObject* Find(eng::GameObject* root, const std::string& name) {
        return UiBuild::FindDeep(root, name);
    }
    bool Shown(eng::Component& page, const std::string& name) {
        eng::GameObject* o = Find(page.gameObject(), name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const eng::Ref<eng::Text>& label) {
        return label && label->gameObject()->activeInHierarchy() ? label->text() : "";
    }
    // Taps the object called `name` under `root`; it has to be on screen.
    void Tap(eng::GameObject* root, const std::string& name, float wait = 0.1f) {
        eng::GameObject* o = Find(root, name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        sea.TapOn(o);
        sea.Wait(wait);
    }
    void Open() {
        Tap(sea.main().gameObject(), "BtnSkin", 0.4f);
        ASSERT_TRUE(view().IsOpen());
    }
    void Close() {
        Tap(view().gameObject(), "BtnClose", 0.5f);
        ASSERT_FALSE(view().IsOpen());
    }
    void ShipsTab() {
        Tap(view().gameObject(), "Tab_1");
        ASSERT_EQ(view().nowIndex, 1);
        sea.Wait(SkinShip::kSlideSeconds);
    }
    void ClickHead(int id) { Tap(roles().gameObject(), "Head_" + std::to_string(id)); }

    SeaScreens sea;
};

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.Ready()); }
    SkinScreen s;
};

TEST_F(SkinTest, EachRoleOffersWhatItsUnlockAllows) {
    // Deep enough in area 0 for every depth role, but only role 1 belongs to area 0.
    GameData::Single().SetMaxDepth(400);
    struct Case {
        int id;
        const char* button;  // btnGet's text, or null when hidden
        bool advert;
        const char* lock;  // the condition line, or "" when hidden
        const char* buff;
        bool locked;  // the head's lock mark
    } cases[] = {
        {0, nullptr, false, "", "", false},  // owned and in use
        {1, "领取", false, "", "金钱收益 +5%", true},
        {2, nullptr, true, "", "金钱收益 +5%", true},
        {3, nullptr, false, "在翡翠龙礁下潜到120米解锁", "金钱收益 +10%", true},
        {4, nullptr, false, "端午活动用粽子材料兑换", "金钱收益 +10%", true},
        {6, nullptr, false, "在风暴夜海下潜到220米解锁", "金钱收益 +20%", true},
    };
    s.Open();
    EXPECT_EQ(s.roles().nowId, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.id != 0) s.ClickHead(c.id);
        SkinRole& page = s.roles();
        ASSERT_EQ(page.nowId, c.id);
        EXPECT_EQ(s.Shown(page, "BtnGet"), c.button != nullptr);
        if (c.button) {
            EXPECT_EQ(page.getLable->text(), c.button);
        }
        EXPECT_EQ(s.Shown(page, "BtnAds"), c.advert);
        EXPECT_EQ(s.Shown(page, "UsedNow"), c.id == 0);
        EXPECT_EQ(s.TextOf(page.tLock), c.lock);
        EXPECT_EQ(page.tBuff->text(), c.buff);
        ASSERT_TRUE(page.items.count(c.id));
        EXPECT_EQ(page.items[c.id]->lockObj->activeSelf(), c.locked);
        for (auto& [id, item] : page.items) EXPECT_EQ(item->selectObj->activeSelf(), id == c.id) << id;
        ASSERT_TRUE(page.cacheObj);
        EXPECT_EQ(page.cacheObj->name(), "skin_" + std::to_string(c.id));
    }
    // Already selected: the preview stays the same object.
    eng::GameObject* preview = s.roles().cacheObj.Get();
    s.roles().ClickItem(6);
    EXPECT_EQ(s.roles().cacheObj.Get(), preview);
    // A claim asked for without the button grants no locked role.
    for (int id : {2, 3, 4, 6}) {
        s.ClickHead(id);
        s.roles().ClickGet();
        EXPECT_FALSE(Has(GameData::Single().Roles(), id)) << id;
    }
}

TEST_F(SkinTest, AClaimOwnsTheRoleAndASecondTapPutsItToUse) {
    GameData& data = GameData::Single();
    data.SetMaxDepth(80);
    s.Open();
    s.ClickHead(1);
    SkinRole& page = s.roles();
    s.sea.game().log().Clear();

    s.Tap(page.gameObject(), "BtnGet");
    EXPECT_TRUE(Has(data.Roles(), 1));
    EXPECT_EQ(data.RoleId(), 0);
    EXPECT_EQ(data.Buff().roleBf, 0);
    EXPECT_EQ(s.sea.LastTip(), "领取成功!");
    EXPECT_TRUE(s.Shown(page, "BtnGet"));
    EXPECT_EQ(page.getLable->text(), "使用");
    EXPECT_FALSE(page.items[1]->lockObj->activeSelf());
    EXPECT_TRUE(s.sea.game().log().Contains("保存互通数据"));

    s.sea.game().log().Clear();
    s.Tap(page.gameObject(), "BtnGet");
    EXPECT_EQ(data.RoleId(), 1);
    EXPECT_EQ(data.Buff().roleBf, 5);
    EXPECT_FALSE(s.Shown(page, "BtnGet"));
    EXPECT_TRUE(s.Shown(page, "UsedNow"));
    EXPECT_TRUE(s.sea.game().log().Contains("保存互通数据"));
    // The boat's figure is the new role's, and walking animates it.
    PlayerMove* player = PlayerMove::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->roleIcon);
    ASSERT_TRUE(player->spriteAnim);
    EXPECT_EQ(player->spriteAnim->gameObject()->name(), "skin_1");
    EXPECT_EQ(player->roleIcon->gameObject()->parent(), player->spriteAnim->gameObject());

    // Role 0 is the old one now: owned, so it offers "use" again.
    s.ClickHead(0);
    EXPECT_EQ(page.getLable->text(), "使用");
    EXPECT_FALSE(s.Shown(page, "UsedNow"));
}

TEST_F(SkinTest, AFreeClaimDoesNotPutTheRoleToUse) {
    // An old save that lost the free role 0 while another is in use.
    GameData& data = GameData::Single();
    data.Roles() = {2};
    data.SetRoleId(2);
    s.Open();
    s.ClickHead(0);
    SkinRole& page = s.roles();
    EXPECT_EQ(page.getLable->text(), "免费领取");
    s.Tap(page.gameObject(), "BtnGet");
    EXPECT_TRUE(Has(data.Roles(), 0));
    EXPECT_EQ(data.RoleId(), 2);
    EXPECT_EQ(page.getLable->text(), "使用");
    EXPECT_FALSE(s.Shown(page, "UsedNow"));
}

TEST_F(SkinTest, AnAdvertClaimsTheShipOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        AdActivityPanel::Outcome advert;
        bool claimed;
    } cases[] = {
        {"closed early", AdActivityPanel::Outcome::Cancel, false},
        {"none in stock", AdActivityPanel::Outcome::Unavailable, false},
        {"watched", AdActivityPanel::Outcome::Complete, true},
    };
    GameData& data = GameData::Single();
    s.Open();
    s.ShipsTab();
    SkinShip& page = s.ships();
    s.Tap(page.gameObject(), "BtnRight", SkinShip::kSlideSeconds + 0.1f);
    s.Tap(page.gameObject(), "BtnRight", SkinShip::kSlideSeconds + 0.1f);
    ASSERT_EQ(page.nowShip->id, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdActivityPanel::SetOutcome(c.advert);
        s.Tap(page.gameObject(), "BtnAds", 3);
        ASSERT_TRUE(s.sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 600));
        s.sea.Wait(0.1f);
        EXPECT_EQ(Has(data.Ships(), 2), c.claimed);
        EXPECT_EQ(s.Shown(page, "BtnAds"), !c.claimed);
        EXPECT_EQ(s.Shown(page, "BtnGet"), c.claimed);
        EXPECT_EQ(s.sea.LastTip() == "领取成功!", c.claimed);
        EXPECT_EQ(data.ShipId(), 0);
    }
    EXPECT_EQ(page.getLable->text(), "使用");
    s.Tap(page.gameObject(), "BtnGet");
    EXPECT_EQ(data.ShipId(), 2);
    EXPECT_EQ(data.Buff().shipBf, 5);
}

TEST_F(SkinTest, TheCarouselSlidesOneShipAtATimeBetweenItsEnds) {
    s.Open();
    s.ShipsTab();
    SkinShip& page = s.ships();
    const int last = static_cast<int>(page.shipIds.size()) - 1;
    ASSERT_GE(last, 2);
    EXPECT_TRUE(std::is_sorted(page.shipIds.begin(), page.shipIds.end()));
    EXPECT_EQ(page.nowIndex, 0);
    EXPECT_FALSE(s.Shown(page, "BtnLeft"));
    EXPECT_TRUE(s.Shown(page, "BtnRight"));

    // A tap in the middle of a slide does nothing; the leaving ship goes at its end.
    s.Tap(page.gameObject(), "BtnRight");
    EXPECT_TRUE(page.waitAnim);
    s.Tap(page.gameObject(), "BtnRight");
    s.Tap(page.gameObject(), "BtnLeft");
    EXPECT_EQ(page.nowIndex, 1);
    s.sea.Wait(SkinShip::kSlideSeconds);
    EXPECT_FALSE(page.waitAnim);
    EXPECT_EQ(page.shipParent->children().size(), 1u);
    EXPECT_FLOAT_EQ(page.nowObj->transform().localPosition().x, 0);
    EXPECT_TRUE(s.Shown(page, "BtnLeft"));

    while (page.nowIndex < last) s.Tap(page.gameObject(), "BtnRight", SkinShip::kSlideSeconds + 0.05f);
    EXPECT_TRUE(s.Shown(page, "BtnLeft"));
    EXPECT_FALSE(s.Shown(page, "BtnRight"));
    EXPECT_EQ(page.nowShip->id, page.shipIds.back());
    page.ClickRight();
    EXPECT_EQ(page.nowIndex, last);

    // Reopening starts again at the ship in use.
    s.Close();
    s.Open();
    s.ShipsTab();
    EXPECT_EQ(s.ships().nowIndex, 0);
    EXPECT_EQ(s.ships().shipParent->children().size(), 1u);
}

TEST_F(SkinTest, TheScreenStopsTheActionButtonAndTheTabsSwapPages) {
    eng::Audio::ClearPlayedLog();
    s.Open();
    const auto played = eng::Audio::PlayedLog();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const eng::Audio::PlayedSound& p) { return p.clip == "ShopOpen"; }));
    MainView& main = s.sea.main();
    main.RefreshActionUI(1);
    s.sea.game().log().Clear();
    main.ClickGoFishing();
    EXPECT_FALSE(s.sea.game().log().Contains("点击了钓鱼"));
    EXPECT_TRUE(s.roles().gameObject()->activeSelf());
    EXPECT_FALSE(s.ships().gameObject()->activeSelf());
    s.ShipsTab();
    EXPECT_FALSE(s.roles().gameObject()->activeSelf());
    EXPECT_TRUE(s.ships().gameObject()->activeSelf());
    EXPECT_EQ(s.view().btnImage[1]->sprite, s.view().btnSprite[1]);
    EXPECT_EQ(s.view().btnImage[0]->sprite, s.view().btnSprite[0]);
}

// Both pages in both languages, for looking over; the texts come from the localisation table.
class SkinLook : public ::testing::TestWithParam<const char*> {};

TEST_P(SkinLook, BothPages) {
    const std::string lang = GetParam();
    SkinScreen s(lang);
    ASSERT_TRUE(s.Ready());
    GameData::Single().SetMaxDepth(90);
    s.Open();
    s.ClickHead(1);
    s.sea.Wait(0.3f);
    EXPECT_EQ(s.roles().getLable->text(), lang == "zh" ? "领取" : "Claim");
    EXPECT_EQ(s.roles().tBuff->text(), lang == "zh" ? "金钱收益 +5%" : "Coin bonus +5%");
    EXPECT_FALSE(s.sea.Shot("skin_roles_" + lang).empty());
    s.ClickHead(3);
    EXPECT_EQ(s.TextOf(s.roles().tLock),
              lang == "zh" ? "在翡翠龙礁下潜到120米解锁" : "Reach 120 m in Jade Dragon Reef to unlock");
    s.sea.Wait(0.3f);
    EXPECT_FALSE(s.sea.Shot("skin_roles_locked_" + lang).empty());
    s.ShipsTab();
    s.Tap(s.ships().gameObject(), "BtnRight", SkinShip::kSlideSeconds + 0.1f);
    EXPECT_EQ(s.ships().tName->text(), lang == "zh" ? "白帆船" : "White Sailboat");
    EXPECT_FALSE(s.sea.Shot("skin_ships_" + lang).empty());
    s.Tap(s.ships().gameObject(), "BtnRight", 0.25f);
    EXPECT_FALSE(s.sea.Shot("skin_ships_sliding_" + lang).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SkinLook, ::testing::Values("zh", "en"));

}  // namespace

// The unlock line of a depth role keeps its number with its unit ("80米"): in the role page's
// narrow box the line wraps, but never between the digits and the "米" after them.
TEST_F(SkinTest, TheUnlockLineKeepsTheNumberWithItsUnit) {
    s.Open();
    s.ClickHead(1);
    SkinRole& page = s.roles();
    ASSERT_EQ(s.TextOf(page.tLock), "在阳光海湾下潜到80米解锁");
    ASSERT_TRUE(s.sea.game().Screenshot());
    const auto& lines = page.tLock->layout().lines;
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(lines[i] + " / " + lines[i + 1]);
        const bool endsInDigit = !lines[i].empty() && lines[i].back() >= '0' && lines[i].back() <= '9';
        EXPECT_FALSE(endsInDigit && lines[i + 1].rfind("米", 0) == 0);
    }
}
