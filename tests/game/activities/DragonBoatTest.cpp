// The Dragon Boat festival in the sunny bay, driven through its event button and the scraping
// screen: offers and their limits, the role for 20 of each, the word cards drawn by weight and
// unlocked by a full count, the ship for every card, the remaining time and the button's end.
#include <gtest/gtest.h>

#include <algorithm>

#include "ActivityScreens.h"
#include "activities/ActivityDuanWuScrape.h"
#include "activities/ActivityDuanWuView.h"
#include "activities/ZongZiFish.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/time/Clock.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "fishing/MainView.h"
#include "processing/ScrapeView.h"
#include "scenes/ActivityDuanWuViewPrefab.h"
#include "scenes/UiBuild.h"

namespace {

constexpr int kZongziFish = 11041;  // a Dragon Boat activity fish of the sunny bay

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The text must be a valid date and time, since the parse result is dereferenced directly.
eng::LocalDateTime At(const char* text) {
    return *eng::Clock::Parse(text);
}

// Googletest builds a new fixture for each test, so each starts its own sea scene for area 0. A
// fatal failure in SetUp skips the test body, which can therefore rely on view being set.
class DragonBoat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        view = ActivityDuanWuView::Instance();
        ASSERT_NE(view, nullptr);
    }
    // Writes the counts straight into the game data without redrawing. With the window already
    // open, call RefreshDuiHuan before looking at a button's state.
    void Stock(int rope, int leaves, int rice) {
        ActivityDuanWu& d = GameData::Single().DuanWu();
        d.sz = rope;
        d.yz = leaves;
        d.mi = rice;
    }
    void Open() {
        ASSERT_TRUE(s.OpenEvent());
        ASSERT_TRUE(view->IsOpen());
    }
    DuiHuanChild& Panel(int i) { return *view->duiHuanChild[static_cast<size_t>(i)]; }
    // If the offer's object isn't found, Tap gets a null root and returns false.
    bool TapOffer(int i) {
        return s.Tap(UiBuild::FindDeep(view->gameObject(), "Offer_" + std::to_string(i)), "Btn");
    }
    // Both signs are required: the second sprite of the pair and a Button that takes no input. An
    // image without a Button is not grey.
    static bool Grey(const eng::Ref<eng::Image>& button, const std::shared_ptr<eng::Sprite>* sprites) {
        auto* b = button->gameObject()->GetComponent<eng::Button>();
        return button->sprite == sprites[1] && b && !b->interactable();
    }
    static std::string Label(const eng::Ref<eng::Image>& button) {
        eng::GameObject* text = UiBuild::FindDeep(button->gameObject(), "Text");
        return text ? text->GetComponent<eng::Text>()->text() : "";
    }

    ActivityScreens s{0};
    ActivityDuanWuView* view = nullptr;
};

TEST_F(DragonBoat, AnOfferTakenToItsLimitIsSoldOutAndGrey) {
    GameData& data = GameData::Single();
    Stock(20, 20, 20);
    Open();
    // Offer 2: 5 rope for 10 bait, 3 times.
    const DuiHuanItem offer = view->duihuanCfg[2];
    // The sums below rest on these shipped values, so a changed offer stops the test here.
    ASSERT_EQ(offer.limit, 3);
    ASSERT_EQ(offer.sz, 5);
    EXPECT_EQ(Panel(2).btnTip->text(), "限购: 3/3");
    const int bait = data.Bait();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(TapOffer(2)) << i;
        EXPECT_EQ(s.Tip(), "获得10鱼饵");
        EXPECT_EQ(data.DuanWu().counts[2], i);
    }
    EXPECT_EQ(data.Bait(), bait + 30);
    // Three exchanges at 5 rope leave 20 - 15 = 5, enough for a fourth. The refusal below
    // therefore comes from the limit and not from a lack of rope.
    EXPECT_EQ(data.DuanWu().sz, 5);
    EXPECT_EQ(Panel(2).btnLabel->text(), "已领完");
    EXPECT_EQ(Panel(2).btnTip->text(), "限购: 0/3");
    EXPECT_TRUE(Grey(Panel(2).btnImage, Panel(2).btnSp));
    // A grey button takes no tap; the offer itself still refuses a fourth time.
    TapOffer(2);
    EXPECT_EQ(data.DuanWu().counts[2], 3);
    view->ClickGetDuiHuan(2);
    EXPECT_EQ(s.Tip(), "已达对换上限");
    EXPECT_EQ(data.Bait(), bait + 30);

    // Coins, and an offer the ingredients no longer cover.
    const int money = data.Money();
    s.sea.Wait(0.6f);
    ASSERT_TRUE(TapOffer(1));  // 5 leaves for 600 coins
    EXPECT_EQ(s.Tip(), "获得600金钱");
    EXPECT_EQ(data.Money(), money + 600);
    // One less than the 5 rice that offer 0 costs. The button turns grey but keeps its exchange
    // label, unlike a sold-out offer.
    data.DuanWu().mi = 4;
    view->RefreshDuiHuan();
    EXPECT_TRUE(Grey(Panel(0).btnImage, Panel(0).btnSp));  // 5 rice
    EXPECT_EQ(Panel(0).btnLabel->text(), "兑换");
    view->ClickGetDuiHuan(0);
    EXPECT_EQ(s.Tip(), "材料不足");
    // A refused exchange takes no rice and doesn't count towards the limit.
    EXPECT_EQ(data.DuanWu().mi, 4);
    EXPECT_EQ(data.DuanWu().counts[0], 0);
}

TEST_F(DragonBoat, TheRoleCostsTwentyOfEachOnce) {
    GameData& data = GameData::Single();
    // Each of the first three cases is one short of a single ingredient, and the last has exactly
    // 20 of each. The last must stay last, because its stock pays for the tap after the loop.
    struct Case {
        int rope, leaves, rice;
        bool available;
    } cases[] = {{20, 20, 19, false}, {19, 20, 20, false}, {20, 19, 20, false}, {20, 20, 20, true}};
    Open();
    for (const Case& c : cases) {
        Stock(c.rope, c.leaves, c.rice);
        view->RefreshDuiHuan();
        EXPECT_EQ(Grey(view->btnGetRole, view->btnGetSprite), !c.available) << c.rope << c.leaves << c.rice;
        EXPECT_EQ(Label(view->btnGetRole), "兑换");
        EXPECT_EQ(view->tRoleCount->text(), "限购:1/1");
    }
    s.sea.Wait(0.6f);
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnGetRole"));
    EXPECT_EQ(s.Tip(), "恭喜获得皮肤");
    EXPECT_TRUE(Has(data.Roles(), ActivityDuanWuViewPrefab::kRoleId));
    EXPECT_EQ(data.DuanWu().sz + data.DuanWu().yz + data.DuanWu().mi, 0);
    EXPECT_EQ(Label(view->btnGetRole), "已兑换");
    EXPECT_EQ(view->tRoleCount->text(), "限购:0/1");
    EXPECT_TRUE(Grey(view->btnGetRole, view->btnGetSprite));
    // Enough to pay again, so only owning the role can cause the refusal, and the rope must stay
    // at 30.
    Stock(30, 30, 30);
    view->ClickGetRole();
    EXPECT_EQ(s.Tip(), "已领取皮肤");
    EXPECT_EQ(data.DuanWu().sz, 30);
    EXPECT_EQ(std::count(data.Roles().begin(), data.Roles().end(), ActivityDuanWuViewPrefab::kRoleId), 1);
}

TEST(DragonBoatCards, EachDrawGoesToTheFirstCardWhoseRunningWeightReachesIt) {
    const std::vector<ActivityCollectionItem> fiveAndFive = {{7, 5}, {9, 5}};
    int first = 0;
    for (int r = 0; r < 10; ++r) {
        const int card = ActivityDuanWuScrape::PickCard(fiveAndFive, r);
        // The running weights are 5 and 10. Draws 0 to 5 reach the first card and 6 to 9 the
        // second, so equal weights split ten draws six to four.
        EXPECT_EQ(card, r <= 5 ? 7 : 9) << r;
        first += card == 7;
    }
    EXPECT_EQ(first, 6);
    EXPECT_EQ(ActivityDuanWuScrape::PickCard({}, 0), 0);
    // The shipped cards: every card can be drawn, and the sum is the draw's range.
    const auto cards = ActivityDuanWuViewPrefab::Cards();
    int total = 0;
    for (const auto& c : cards) total += c.weight;
    std::vector<int> seen;
    // Draws run from 0 to total - 1, so by the rule above the last of several cards gets one draw
    // fewer than its weight. It needs a weight of at least 2 to be drawn at all.
    for (int r = 0; r < total; ++r) seen.push_back(ActivityDuanWuScrape::PickCard(cards, r));
    for (const auto& c : cards) EXPECT_TRUE(Has(seen, c.id)) << c.id;
}

TEST_F(DragonBoat, AFullCountUnlocksTheCardOnceAndACrackSaysItIsLost) {
    GameData& data = GameData::Single();
    // Emptied so that the two fish added below are the only ones to scrape and no card is unlocked
    // yet.
    data.FishDatas().clear();
    data.FishMeats().clear();
    data.DuanWu().zika.clear();
    data.FishDatas().push_back({kZongziFish, 0, 0});
    data.FishDatas().push_back({kZongziFish, 0, 0});
    ScrapeView* scrape = ScrapeView::Instance();
    auto* hook = scrape->activityDuanWuScrape->GetComponent<ActivityDuanWuScrape>();
    ASSERT_NE(hook, nullptr);
    // A list with one card makes the draw certain. It has to be in place before the scrape screen
    // opens, as the first fish is expected to carry its card by then.
    hook->activityCollectionItems = {{2, 5}};  // both fish carry 端
    hook->InitWeight();
    s.sea.main().Hide();
    s.sea.main().links.openScrape();
    s.sea.Wait(1.5f);
    ASSERT_TRUE(scrape->nowFishObj);
    EXPECT_EQ(hook->collectionItemId, 2);
    EXPECT_TRUE(s.sea.game().log().Contains("活动鱼:2"));
    auto* fish = scrape->nowFishObj->gameObject()->GetComponent<ZongZiFish>();
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->collectionItem && fish->collectionItem->sprite());

    // Called directly in place of a real crack. It only shows the tip, and the same fish can still
    // be brought to a full count below.
    scrape->BrokenTip();
    EXPECT_EQ(s.ActivityTip(), "很遗憾，鱼皮刮破，无法解锁文字");
    s.sea.Wait(0.6f);
    // Setting the count to its maximum and refreshing stands in for scraping off every scale.
    scrape->currentScaleValue = scrape->maxScaleCount;
    scrape->RefreshUI();
    EXPECT_EQ(s.ActivityTip(), "解锁 端 字");
    EXPECT_TRUE(Has(data.DuanWu().zika, 2));
    EXPECT_FALSE(s.Shot("scrape_card_zh").empty());

    s.sea.Wait(0.6f);
    // The second fish carries the same card. Its full count gives a different tip and must not add
    // a second 2 to the list.
    scrape->ClickNext();
    s.sea.Wait(1.5f);
    ASSERT_TRUE(scrape->nowFishObj);
    scrape->currentScaleValue = scrape->maxScaleCount;
    scrape->RefreshUI();
    EXPECT_EQ(s.ActivityTip(), "端 字已解锁");
    EXPECT_EQ(data.DuanWu().zika, std::vector<int>{2});
    // A full count on an activity fish leaves it out of this list.
    EXPECT_FALSE(Has(data.Prefect(), kZongziFish));
}

TEST_F(DragonBoat, EveryCardClaimsTheShipOnce) {
    GameData& data = GameData::Single();
    // Five of the six cards. Card 5 is held back, so its picture is drawn in grey while card 0 has
    // its colours.
    data.DuanWu().zika = {0, 1, 2, 3, 4};
    Open();
    ASSERT_TRUE(s.Tap(view->gameObject(), "Tab_1"));
    EXPECT_EQ(view->nowIndex, 1);
    EXPECT_TRUE(Grey(view->btnGetShip, view->btnGetSprite));
    EXPECT_EQ(Label(view->btnGetShip), "领取");
    EXPECT_FLOAT_EQ(view->jiziImage[5]->materialInstance()->GetFloat("_GrayScale"), 1);
    EXPECT_FLOAT_EQ(view->jiziImage[0]->materialInstance()->GetFloat("_GrayScale"), 0);
    // Calls the claim directly, past the grey button, to show that the claim itself checks the
    // cards.
    view->ClickGetShip();
    EXPECT_EQ(s.Tip(), "未集齐字卡");

    data.AddZiKa(5);
    // The card was added straight to the data, so the open window needs this refresh before its
    // button can take the tap.
    view->RefreshJiZi();
    EXPECT_FALSE(Grey(view->btnGetShip, view->btnGetSprite));
    s.sea.Wait(0.6f);
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnGetShip"));
    EXPECT_EQ(s.Tip(), "恭喜获得皮肤");
    EXPECT_TRUE(Has(data.Ships(), ActivityDuanWuViewPrefab::kShipId));
    EXPECT_EQ(Label(view->btnGetShip), "已领取");
    EXPECT_TRUE(Grey(view->btnGetShip, view->btnGetSprite));
    view->ClickGetShip();
    EXPECT_EQ(s.Tip(), "已领取皮肤");
}

TEST_F(DragonBoat, TheButtonShowsUntilMidnightStartingTheEndDay) {
    IConfig& config = ConfigInit::Instance()->gameConfig;
    // The end is 00:00 on the given day. From 23 December 10:00 to 8 January 00:00 is 15 days and
    // 14 hours. One second before the end the text already reads zero, yet the button still shows.
    // A past end gives zeros and not negative numbers, and a date without padded zeros hides the
    // button and leaves the text empty.
    struct Case {
        const char* date;
        const char* now;
        bool shown;
        const char* left;  // the remaining-time text
    } cases[] = {
        {"2027-01-08", "2026-12-23T10:00:00", true, "活动剩余时间\n15天14小时"},
        {"2027-01-08", "2027-01-07T23:59:59", true, "活动剩余时间\n0天0小时"},
        {"2027-01-08", "2027-01-08T00:00:01", false, "活动剩余时间\n0天0小时"},
        {"2026-12-20", "2026-12-23T10:00:00", false, "活动剩余时间\n0天0小时"},
        {"2027-1-8", "2026-12-23T10:00:00", false, ""},
    };
    // The config is shared through its instance, so the shipped date is put back after the loop.
    // The checks inside don't end the test, so a failing case still reaches that line.
    const std::string shipped = config.activityDuanWuDate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.now);
        config.activityDuanWuDate = c.date;
        // Date and clock are both set before RefreshUI, which decides from them whether the button
        // shows. TimeOutText is handed the time instead.
        eng::Clock::Set(At(c.now));
        s.sea.main().RefreshUI();
        EXPECT_EQ(s.EventButton()->activeSelf(), c.shown);
        EXPECT_EQ(view->TimeOutText(At(c.now)), c.left);
    }
    config.activityDuanWuDate = shipped;
}

}  // namespace
