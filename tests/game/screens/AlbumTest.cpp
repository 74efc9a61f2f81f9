// The album in the real game, driven by taps: the star count of the three collections, the order
// of the entries, claiming a star box (bonus arithmetic, a box at exactly the stars earned, an
// opened box that only shows what it held), the entry detail, the claim kept over a restart, and
// the look in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/Stars.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/AlbumItem.h"
#include "screens/AlbumPropBox.h"
#include "screens/AlbumPropShow.h"
#include "screens/AlbumView.h"
#include "ui/GrayscaleController.h"

namespace {

// Drives the album screen of the running game and checks it against the saved player data. The
// fixture boots the sea scene, swaps in a six-row fish table and offers taps by object name, so
// the fixture tests seed the album lists in GameData, open the album and compare texts, sprites
// and log lines with hand-computed sums. Tables and player data must be set before the album
// opens, because that is when the stars and entries are read. The tests outside the fixture use
// the shipped tables instead: one restarts the game after a claim, one walks through both
// languages, and one checks the spacing of the boxes.
constexpr char kHeader[] =
    "id,type,name,rarity,star,hp,scaleCount,scaleDurability,size,icon,minDepth,maxDepth,maxCount,season,cash,"
    "appear,nameZh,nameEn,linMin,linMax,linWorth\r\n";

// A fish table row: id, type, stars, scales, icon, depths, cash.
std::string Row(int id, int type, int star, int scales, const char* icon, int minDepth, int maxDepth,
                int cash = 0) {
    // The fields must follow the order of kHeader, 21 in all. Each row carries the same name key,
    // fish_clownfish, so even the debris row shows the clownfish name. The scale count matters to
    // the star sums: a fish with 0 scales has no place in the perfect-scraping collection.
    return std::to_string(id) + "," + std::to_string(type) + ",fish_clownfish,1," + std::to_string(star) +
           ",1," + std::to_string(scales) + ",1,1," + icon + "," + std::to_string(minDepth) + "," +
           std::to_string(maxDepth) + ",0,1," + std::to_string(cash) + ",1,,,0,0,0\r\n";
}

// Out of table order on purpose: the fish show as 2, 3, 1 (depths 10, 10, 20; ties by id).
const std::string kFishTable = std::string(kHeader) + Row(1, 1, 3, 20, "clownfish", 20, 60) +
                               Row(3, 1, 2, 20, "sardine", 10, 40) + Row(2, 1, 1, 0, "mackerel", 10, 50) +
                               Row(4, 3, 2, 0, "can", 5, 90, 12) + Row(5, 2, 4, 30, "clownfish", 0, 30) +
                               Row(6, 4, 1, 10, "rope", 0, 30);

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// SeaScreens, already constructed when SetUp runs. SetUp then replaces the fish table, which has
// to come after the boot because the game loads its own tables.
class AlbumTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(AlbumView::Instance(), nullptr);
        sea.Wait(2);  // the loading cover fades away first
        ConfigInit::Instance()->LoadTable("FishConfig", kFishTable);
    }

    AlbumView& view() { return *AlbumView::Instance(); }
    eng::GameObject* Find(const std::string& name) { return UiBuild::FindDeep(view().gameObject(), name); }
    bool Shown(const std::string& name) {
        eng::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    // Checks that the target is active in the hierarchy before tapping, so a hidden button is
    // reported by name. The wait afterwards is in seconds; passing 0 lets a test look at the state
    // while an opening animation is still running.
    void Tap(eng::GameObject* o, float wait = 0.1f) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        sea.TapOn(o);
        sea.Wait(wait);
    }
    void Tap(const std::string& name, float wait = 0.1f) { Tap(Find(name), wait); }
    void Open() {
        eng::GameObject* button = UiBuild::FindDeep(sea.main().gameObject(), "BtnAlbum");
        ASSERT_NE(button, nullptr);
        Tap(button, 0.6f);
        ASSERT_TRUE(view().IsOpen());
    }
    void Close() {
        Tap("BtnClose", 0.5f);
        // Closing the album can bring up the activity panel, so this steps until none is showing,
        // up to a limit of 600. Without it the panel could take the taps meant for the screen
        // below.
        sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 600);
        ASSERT_FALSE(view().IsOpen());
    }
    // The ids of the entries on screen, in order, and whether each shows as earned.
    std::vector<int> Ids() {
        // objs holds the entries of the current tab only, so the result changes with each tab tap
        // and has to be read again afterwards.
        std::vector<int> ids;
        for (auto& entry : view().objs) ids.push_back(entry->fishConfig->id);
        return ids;
    }
    // An entry has no earned flag to read here; it counts as earned when its icon is anything but
    // the placeholder sprite.
    bool Earned(AlbumItem& entry) { return entry.icon->sprite != entry.unkonwn; }
    // Replaces the whole reward table. Each row must end in a line break, and a box with a single
    // reward may leave out the last two columns. Call it before Open so that the boxes are made
    // from the new rows.
    void Rewards(const std::string& rows) {
        ConfigInit::Instance()->LoadTable("StarRewardConfig",
                                          "id,condition,prop1,num1,prop2,num2\r\n" + rows);
    }

    SeaScreens sea;
};

TEST_F(AlbumTest, StarsOfEachCollectionAndTheOrderOfEntries) {
    GameData& data = GameData::Single();
    // Fish 1 caught and scraped perfectly, fish 3 caught only, the debris caught; activity rows never count.
    data.Albums() = {1, 3, 4, 5, 6};
    // Ids 5 and 6 have types 2 and 4, so they must add nothing even though they are listed as
    // caught and perfect. Only fish 1 counts here, for 3 stars.
    data.Prefect() = {1, 5, 6};
    Open();
    AlbumView& v = view();
    // Fish 1 gives 3 stars and fish 3 gives 2; fish 2 is not caught. With 2 for the debris and 3
    // for the perfect scraping, the earned total is 10.
    EXPECT_EQ(v.fishStars, 3 + 2);
    EXPECT_EQ(v.debStars, 2);
    EXPECT_EQ(v.perfectStars, 3);
    EXPECT_EQ(v.totleGetedStars, 3 + 2 + 2 + 3);
    // The possible total is 6 for the fish, 2 for the debris and 5 for perfect scraping, 13 in
    // all. The last part leaves out fish 2, which has no scales to scrape.
    EXPECT_EQ(v.totleStars, (3 + 2 + 1) + 2 + (3 + 2));
    EXPECT_EQ(v.tStarNum->text(), "10");
    EXPECT_TRUE(sea.game().log().Contains("鱼的星星:6,垃圾的星星:2,其他的星星:0,完美刮鳞的星星:5,总星星:13"));
    EXPECT_TRUE(
        sea.game().log().Contains("已获得鱼:5,已获得垃圾:2,已获得其他:0,已获得完美刮鳞:3,获得总星:10"));

    struct Case {
        int tab;
        std::vector<int> ids;
        std::vector<bool> earned;
    } cases[] = {
        {AlbumView::kDebris, {4}, {true}},
        {AlbumView::kPerfect, {3, 1}, {false, true}},
        {AlbumView::kFish, {2, 3, 1}, {false, true, true}},
    };
    // Debris goes first and fish last, so each tap changes the tab and the debris button has been
    // selected and released by the time the loop ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap("Tab_" + std::to_string(c.tab));
        EXPECT_EQ(v.nowTypeIndex, c.tab);
        EXPECT_EQ(Ids(), c.ids);
        // Stops at the shorter of the two lists, so a wrong entry count is reported by the
        // comparison above without reading past the end of either.
        for (size_t i = 0; i < v.objs.size() && i < c.earned.size(); ++i) {
            AlbumItem& entry = *v.objs[i];
            EXPECT_EQ(Earned(entry), c.earned[i]) << entry.fishConfig->id;
            // An entry not earned shows its stars greyed.
            auto* grey = entry.star->stars[0]->GetComponent<GrayscaleController>();
            ASSERT_NE(grey->materialInstance(), nullptr);
            // The material value is 0 for full colour and 1 for grey. Each entry has its own
            // material instance, so greying one must leave its neighbours alone.
            EXPECT_EQ(grey->materialInstance()->GetFloat("_GrayScale"), c.earned[i] ? 0.0f : 1.0f);
        }
        // Tab numbers start at 1 and btnTypes at 0, hence the minus one. Sprite 1 of spSelect is
        // the selected look, sprite 0 the plain one.
        EXPECT_EQ(v.btnTypes[c.tab - 1]->sprite, v.spSelect[1]);
    }
    EXPECT_EQ(v.btnTypes[AlbumView::kDebris - 1]->sprite, v.spSelect[0]);
    EXPECT_EQ(v.btnTypes[AlbumView::kOther - 1].Get(), nullptr);  // no "other" tab on screen

    // While the album is open the main screen's action button does nothing.
    sea.game().log().Clear();
    // The log was cleared just before, so finding the fishing line now could only come from this
    // click.
    sea.main().actionIndex = 1;
    sea.main().ClickGoFishing();
    EXPECT_FALSE(sea.game().log().Contains("点击了钓鱼"));

    // Nothing is cached: a catch between two openings shows at the next.
    Close();
    data.Albums().push_back(2);
    Open();
    // Fish 2 adds its 1 star to the 5 from before.
    EXPECT_EQ(view().fishStars, 6);
}

// The role and ship bonuses add up to 15 percent on coins and the result is rounded down: 100 pays
// 115, 77 gives 88.55 and pays 88, 10 gives 11.5 and pays 11. Bait gets no bonus, so 5 stays 5.
// The three rounds share one save, so the money grows from round to round.
TEST_F(AlbumTest, ClaimingABoxPaysOnceWithTheBonusesAndIsKept) {
    GameData& data = GameData::Single();
    data.Albums() = {1, 3};  // 5 stars
    data.Buff().roleBf = 10;
    data.Buff().shipBf = 5;
    struct Case {
        int amount, paid;
        const char* second;  // the box's second reward
        int bait;
    } cases[] = {{100, 115, "102_bait,5", 5}, {77, 88, "102_bait,5", 5}, {10, 11, "103_pearl,5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The first box needs exactly the stars earned; the second one more.
        Rewards("1,5,101_coins," + std::to_string(c.amount) + "," + c.second + "\r\n2,6,101_coins,1000\r\n");
        // The round before left box 1 claimed. Emptying the list before opening makes it claimable
        // again; otherwise the tap would only show its contents.
        data.StarsBoxs().clear();
        Open();
        ASSERT_EQ(view().totleGetedStars, 5);
        auto* box1 = Find("Box_1");
        ASSERT_NE(box1, nullptr);
        EXPECT_EQ(box1->GetComponent<GrayscaleController>()->materialInstance()->GetFloat("_GrayScale"),
                  0.0f);
        // Box 2 asks for 6 stars with 5 earned, so it is grey, while box 1 at exactly 5 is
        // coloured: the threshold itself is enough.
        EXPECT_EQ(
            Find("Box_2")->GetComponent<GrayscaleController>()->materialInstance()->GetFloat("_GrayScale"),
            1.0f);
        // Balances are taken after opening and compared as differences, since earlier rounds have
        // already paid into them. Clearing the log also keeps a message of an earlier round from
        // satisfying the checks below.
        const int money = data.Money(), bait = data.Bait();
        sea.game().log().Clear();

        Tap("Box_1");
        EXPECT_EQ(data.Money(), money + c.paid);
        EXPECT_EQ(data.Bait(), bait + c.bait);
        // A prop the table does not know pays nothing; the rest of the box still does.
        EXPECT_EQ(sea.game().log().Contains("没有找到103的道具"), c.bait == 0);
        EXPECT_EQ(data.StarsBoxs(), std::vector<int>{1});
        EXPECT_EQ(sea.LastTip(), "领取成功！");
        // The log names the amount from the table, not the amount paid: the first round logs 100
        // although 115 coins arrive.
        EXPECT_TRUE(sea.game().log().Contains("propId=101 value=" + std::to_string(c.amount)));
        EXPECT_TRUE(sea.game().log().Contains("保存海域数据"));
        // The box is looked up again by name rather than through box1, so the check holds even if
        // the claim rebuilt the row of boxes.
        EXPECT_EQ(Find("Box_1")->GetComponent<eng::Image>()->sprite, view().spBoxs[1]);
        EXPECT_FALSE(Shown("PropBox"));

        // Opened, and out of reach: both only show what they hold.
        for (const char* box : {"Box_1", "Box_2"}) {
            SCOPED_TRACE(box);
            Tap(box, 0.3f);
            EXPECT_TRUE(Shown("PropBox"));
            EXPECT_EQ(data.Money(), money + c.paid);
            EXPECT_EQ(data.StarsBoxs(), std::vector<int>{1});
            Tap("BoxMask", 0.3f);
            EXPECT_FALSE(Shown("PropBox"));
        }
        Close();
    }
}

TEST_F(AlbumTest, TheBoxPreviewListsTheRewardsAndIgnoresTapsWhileItMoves) {
    // With nothing caught there are 0 stars against a threshold of 9, so a tap on the box can only
    // open the preview.
    GameData::Single().Albums().clear();
    Rewards("7,9,101_coins,250,102_bait,10\r\n");
    Open();
    // No wait after this tap, so the next check falls inside the opening animation, while
    // isWaiting is still set.
    Tap("Box_7", 0.0f);
    AlbumPropBox& box = *view().albumPropBox;
    EXPECT_TRUE(box.isWaiting);
    Tap("BoxMask", 0.3f);  // during the opening: ignored
    EXPECT_TRUE(Shown("PropBox"));
    EXPECT_FALSE(box.isWaiting);
    ASSERT_EQ(box.objs.size(), 2u);
    std::vector<std::string> amounts;
    for (auto& line : box.objs) {
        amounts.push_back(line->transform().Find("Text")->gameObject().GetComponent<eng::Text>()->text());
        EXPECT_NE(line->transform().Find("Icon")->gameObject().GetComponent<eng::Image>()->sprite, nullptr);
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"250", "10"}));
    // Looking at a box must not mark it as claimed.
    EXPECT_EQ(GameData::Single().StarsBoxs(), std::vector<int>{});
}

TEST_F(AlbumTest, TheDetailShowsNameDepthsAndTheDebrisValue) {
    GameData::Single().Albums() = {4};
    Open();
    // Entry 0 of the fish tab is fish 2, the lower id of the two at depth 10. It is not caught, so
    // its name stays empty, yet its depths are shown. The debris row is caught and also has a coin
    // row with its cash value, 12.
    struct Case {
        int tab, entry;
        const char* name;  // empty: not caught yet
        const char* depths;
        bool coins;
    } cases[] = {
        {AlbumView::kFish, 0, "", "出没深度: 10~50 m", false},
        {AlbumView::kDebris, 0, "小丑鱼", "出没深度: 5~90 m", true},
    };
    AlbumPropShow& show = *view().albumPropShow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depths);
        Tap("Tab_" + std::to_string(c.tab));
        Tap(view().objs[c.entry]->gameObject(), 0.0f);
        EXPECT_TRUE(Shown("PropShow"));
        EXPECT_TRUE(show.isWaiting);
        sea.Wait(0.3f);
        EXPECT_FALSE(show.isWaiting);
        EXPECT_EQ(show.tName->text(), c.name);
        EXPECT_EQ(show.tMes->text(), c.depths);
        // Compares two truth values: the placeholder picture must appear exactly when the name is
        // empty.
        EXPECT_EQ(show.fishIcon->sprite == show.unknown, std::string(c.name).empty());
        EXPECT_EQ(Shown("CoinRow"), c.coins);
        if (c.coins) {
            EXPECT_EQ(show.coinLabel->text(), "12");
        }
        // The message panel may change size with its text, but its width divided by its height has
        // to stay between the two limits; 0.001 allows for float rounding.
        const float aspect =
            eng::RectTransform::Of(*show.mes).sizeDelta().x / eng::RectTransform::Of(*show.mes).sizeDelta().y;
        EXPECT_GE(aspect, AlbumPropShow::kMinAspect - 0.001f);
        EXPECT_LE(aspect, AlbumPropShow::kMaxAspect + 0.001f);
        Tap("ShowMask", 0.3f);
        EXPECT_FALSE(Shown("PropShow"));
    }
}

// A claimed box stays claimed and its coins stay paid after a restart.
TEST(AlbumRestart, AClaimedBoxStaysOpened) {
    // Uses the harness directly, because the test needs to restart the game in the middle. The
    // inner block keeps the view and table references of the first run from being used after the
    // restart; the second half fetches them afresh.
    GameHarness game;
    int money = 0;
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        AlbumView* view = AlbumView::Instance();
        ASSERT_NE(view, nullptr);
        GameData& data = GameData::Single();
        const auto& rewards = ConfigInit::Instance()->StarRewardConfig();
        ASSERT_FALSE(rewards.empty());
        // Marks the whole table as caught so that the first shipped box is surely within reach.
        // Below its threshold, ClickBox would only show the contents and no money would move.
        for (const auto& fish : ConfigInit::Instance()->FishConfigs()) data.Albums().push_back(fish->id);
        view->Show();
        game.Step(30);
        ASSERT_GE(view->totleGetedStars, rewards[0]->condition);
        const int before = data.Money();
        view->ClickBox(*rewards[0], view->boxs[0].Get());
        money = data.Money();
        ASSERT_GT(money, before);
    }
    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    GameData& data = GameData::Single();
    EXPECT_EQ(data.Money(), money);
    // Exactly one id must come back: an empty list would mean the claim was lost, a second entry
    // that it was stored twice.
    EXPECT_EQ(data.StarsBoxs(), std::vector<int>{ConfigInit::Instance()->StarRewardConfig()[0]->id});
    AlbumView* view = AlbumView::Instance();
    view->Show();
    game.Step(30);
    EXPECT_EQ(view->boxs[0]->GetComponent<eng::Image>()->sprite, view->spBoxs[1]);
    // Tapping it again pays nothing.
    view->ClickBox(*ConfigInit::Instance()->StarRewardConfig()[0], view->boxs[0].Get());
    EXPECT_EQ(data.Money(), money);
}

// Gives the centre in the coordinates taps use. Corners 0 and 2 are opposite, so their average is
// the middle. World y grows upwards and screen y downwards, hence the flip: corners at y 100 and
// 140 on a screen 960 high give 960 - 120 = 840. SyncChain comes first so that the corners reflect
// the current layout.
eng::Vec2 ScreenCentre(eng::GameObject* object) {
    eng::RectTransform& rt = eng::RectTransform::Of(*object);
    rt.SyncChain();
    eng::Vec2 corners[4];
    rt.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f,
            static_cast<float>(eng::Screen::height()) - (corners[0].y + corners[2].y) * 0.5f};
}

// The whole fish table does not fit: a drag up moves the list, and a tap still opens an entry.
void ScrollsAndStillOpens(SeaScreens& sea, AlbumView& view) {
    view.ClickType(AlbumView::kFish);
    sea.Wait(0.1f);
    eng::GameObject* grid = UiBuild::FindDeep(view.gameObject(), "Grid");
    // The list has to be taller than its viewport, or there would be nothing to scroll and the
    // drag below would prove nothing.
    ASSERT_GT(eng::RectTransform::Of(*grid).rect().height,
              eng::RectTransform::Of(*UiBuild::FindDeep(view.gameObject(), "Viewport")).rect().height);
    const float before = eng::RectTransform::Of(*grid).anchoredPosition().y;
    const eng::Vec2 from = ScreenCentre(UiBuild::FindDeep(view.gameObject(), "List"));
    sea.game().Down(from);
    // Ten moves of 30 pixels with a frame after each, so the list sees a gradual drag of 300
    // pixels in total rather than one jump.
    for (int i = 1; i <= 10; ++i) {
        sea.game().Move({from.x, from.y - 30.0f * static_cast<float>(i)});
        sea.game().Step();
    }
    sea.game().Up({from.x, from.y - 300});
    sea.Wait(0.5f);
    // Asks for 100 units out of the 300 pixels dragged, which leaves room for the drag threshold,
    // the screen scale and settling after release.
    EXPECT_GT(eng::RectTransform::Of(*grid).anchoredPosition().y, before + 100);
    EXPECT_FALSE(view.albumPropShow->gameObject()->activeSelf());  // a drag is not a tap
    // The first entry wholly in view after the scroll.
    const eng::Vec2 list = ScreenCentre(UiBuild::FindDeep(view.gameObject(), "List"));
    eng::GameObject* visible = nullptr;
    // Screen y grows downwards, so this takes the first entry whose centre is no more than 100
    // pixels above the middle of the list. Entries scrolled off the top are passed over, since a
    // tap there would miss the list.
    for (auto& entry : view.objs)
        if (!visible && ScreenCentre(entry->gameObject()).y > list.y - 100) visible = entry->gameObject();
    ASSERT_NE(visible, nullptr);
    EXPECT_NE(visible, view.objs[0]->gameObject());
    sea.TapOn(visible);
    sea.Wait(0.4f);
    EXPECT_TRUE(view.albumPropShow->gameObject()->activeSelf());
    view.albumPropShow->ClickClose();
    sea.Wait(0.4f);
}

// Every tab, the detail and the box preview in both languages: screenshots, and every label whole.
TEST(AlbumLook, EveryPartFitsInChineseAndEnglish) {
    // Wrapping a label can drop or add spaces and line breaks, so both sides are compared without
    // them. What is left differs only if letters were lost.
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
        GameData& data = GameData::Single();
        const auto& fish = ConfigInit::Instance()->FishConfigs();
        // Takes every second fish, so the tabs show a mix of earned and greyed entries in the
        // pictures.
        for (size_t i = 0; i < fish.size(); i += 2) data.Albums().push_back(fish[i]->id);
        data.Prefect().push_back(fish[0]->id);
        AlbumView& view = *AlbumView::Instance();
        view.Show();
        sea.Wait(0.7f);
        auto check = [&](const std::string& shot) {
            EXPECT_FALSE(sea.Shot(std::string("album_") + lang + "_" + shot).empty());
            for (auto* text : sea.game().world().FindObjectsOfType<eng::Text>(false)) {
                if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
                // The match is by name, so a label elsewhere that shares its name with an album
                // object is checked too.
                if (!UiBuild::FindDeep(view.gameObject(), text->gameObject()->name())) continue;
                std::string shown;
                // Joins the lines the layout really produced. A label cut short for lack of room
                // would miss letters that VisibleText still has.
                for (const std::string& line : text->layout().lines) shown += line;
                EXPECT_EQ(letters(shown), letters(text->VisibleText()))
                    << shot << " " << text->gameObject()->name();
            }
        };
        for (int tab : {AlbumView::kFish, AlbumView::kDebris, AlbumView::kPerfect}) {
            view.ClickType(tab);
            sea.Wait(0.6f);
            check("tab" + std::to_string(tab));
        }
        ScrollsAndStillOpens(sea, view);
        view.ClickType(AlbumView::kDebris);
        // Entries are taken from objs only after the tab change, because the list then holds that
        // tab's entries.
        view.objs[0]->ClickShow();
        sea.Wait(0.4f);
        check("detail");
        view.albumPropShow->ClickClose();
        sea.Wait(0.4f);
        view.ClickType(AlbumView::kFish);
        view.objs[0]->ClickShow();
        sea.Wait(0.4f);
        check("detail_fish");
        view.albumPropShow->ClickClose();
        sea.Wait(0.4f);
        const auto& rewards = ConfigInit::Instance()->StarRewardConfig();
        view.ClickBox(*rewards.back(), view.boxs.back().Get());
        sea.Wait(0.4f);
        check("box_last");
        view.albumPropBox->ClickClose();
        sea.Wait(0.4f);
        // The first box is within reach: the first tap claims it, the second shows what it held.
        view.ClickBox(*rewards.front(), view.boxs.front().Get());
        sea.Wait(0.4f);
        check("box_claimed");
        view.ClickBox(*rewards.front(), view.boxs.front().Get());
        sea.Wait(0.4f);
        check("box_first");
    }
}

}  // namespace

// Boxes whose thresholds lie close together never cover each other (the shipped table's 8, 14
// and 26 once put 26 on top of 8).
TEST(AlbumBoxes, NoTwoBoxesOverlap) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    sea.Wait(2);
    // The second table puts four thresholds one star apart and a fifth at 170, so boxes placed
    // purely in proportion to their thresholds would lie almost on top of each other. The shipped
    // table has to go first, since loading the other replaces it.
    const std::string tables[] = {
        "",  // the shipped table
        "id,condition,prop1,num1,prop2,num2\r\n1,8,101_coins,50\r\n2,9,101_coins,50\r\n3,10,101_coins,50\r\n"
        "4,11,101_coins,50\r\n5,170,101_coins,50\r\n",
    };
    for (const std::string& table : tables) {
        SCOPED_TRACE(table.empty() ? "shipped" : table);
        if (!table.empty()) ConfigInit::Instance()->LoadTable("StarRewardConfig", table);
        AlbumView& view = *AlbumView::Instance();
        view.Show();
        sea.Wait(0.6f);
        // With fewer than two boxes the pair loop would pass without comparing anything.
        ASSERT_GE(view.boxs.size(), 3u);
        for (size_t i = 0; i < view.boxs.size(); ++i)
            for (size_t j = i + 1; j < view.boxs.size(); ++j) {
                eng::RectTransform& a = eng::RectTransform::Of(*view.boxs[i]);
                eng::RectTransform& b = eng::RectTransform::Of(*view.boxs[j]);
                const eng::Vec2 d = a.anchoredPosition() - b.anchoredPosition();
                // Two boxes are apart when they are a full box size away on at least one axis, so
                // boxes in different rows may share an x. Half a unit is allowed for rounding: at
                // a width of 60, a distance of 59.6 passes and 59 does not.
                EXPECT_TRUE(std::fabs(d.x) >= a.sizeDelta().x - 0.5f || std::fabs(d.y) >= a.sizeDelta().y - 0.5f)
                    << view.boxs[i]->name() << " and " << view.boxs[j]->name();
            }
        view.Hide();
        // The next table is shown only after the closing and a possible activity panel are over,
        // so that Show starts from a closed album.
        sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 600);
        sea.Wait(0.5f);
    }
}
