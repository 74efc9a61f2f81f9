// The catch result in the sea scene of the real game: the order and marks of the lines, the waits
// of the listing, the debris money on close and the dragon scales of chests.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MainViewFixture.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/ui/RectTransform.h"
#include "fishing/Area1.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "fishing/ResultItem.h"
#include "fishing/ResultView.h"
#include "fishing/Stars.h"
#include "sdk/ads/AdDisplayManager.h"
#include "ui/CounterFlight.h"

namespace {

// The tests put catches straight into FishingLogic's maps and chest list, call Show on the result
// window and step the game while the lines appear. They then read the widgets of each line, and
// the books kept in GameData. Money for debris is added up while listing and paid in ClickClose,
// whereas the scales of chests are booked during the listing itself. So the order in each test
// matters: fill the catches, show, wait until the listing is complete, then close.
constexpr int kClown = 11001, kCan = 11035, kBoot = 11036;

ConfigPtr<IFishConfig> Record(int id) {
    return ConfigInit::Instance()->GetFishConfigData(id);
}

// at() throws for a row that is not listed yet, so a test that looks too early fails there instead
// of reading past the end. Take the line afresh after another Show, because the list is rebuilt.
ResultItem& Line(ResultView& v, size_t i) {
    return *v.objs.at(i)->GetComponent<ResultItem>();
}

bool Shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->activeSelf();
}
// A badge is switched on and off through the label's parent object, so the label's own flag would
// not tell whether it is shown.
bool BadgeShown(const eng::Ref<eng::Text>& label) {
    return label->gameObject()->parent()->activeSelf();
}

// Counts the stars switched on, since each activeSelf adds 1 or 0; a line with every star off
// gives 0.
int Stars(ResultItem& line) {
    int n = 0;
    for (auto& s : line.star->stars) n += s->activeSelf();
    return n;
}

// Each card names its catch and shows its worth (meat for a fish, coins for debris), and the
// window grows with the rows listed: one row is shorter than two, and four lines no taller than six.
TEST(ResultView, CardsNameTheirCatchAndTheWindowFitsTheRows) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    FishingLogic& logic = sea.logic();
    ResultView& v = sea.result();
    eng::GameObject* panel = v.panelGet->parent();
    // Replaces the new catches and empties the others, so each height belongs to the given lines
    // alone. The height is read only after the stepping for the OK button, up to 300 frames,
    // because the lines arrive over time.
    auto listed = [&](std::map<int, int> fresh) {
        logic.captureFishNew = std::move(fresh);
        logic.captureFish.clear();
        v.Show();
        sea.game().StepUntil([&] { return Shown(v.btnOK); }, 300);
        return eng::RectTransform::Of(*panel).sizeDelta().y;
    };
    const float one = listed({{kClown, 1}});
    ResultItem& fish = Line(v, 0);
    EXPECT_EQ(fish.nameLabel->text(), Record(kClown)->FishName());
    EXPECT_TRUE(BadgeShown(fish.meatLabel));
    EXPECT_EQ(fish.meatLabel->text(), std::to_string(Record(kClown)->scaleCount));
    const float two = listed({{kClown, 1}, {kCan, 1}, {kBoot, 1}, {11002, 1}});
    ResultItem& can = Line(v, 2);  // lines in id order: 11001, 11002, the can, the boot
    EXPECT_EQ(can.nameLabel->text(), Record(kCan)->FishName());
    EXPECT_FALSE(BadgeShown(can.meatLabel));
    EXPECT_TRUE(BadgeShown(can.moneyLabel));
    // Seven lines against the four before: the window has already reached its greatest height,
    // hence equality below and not another step up.
    const float full = listed({{kClown, 1}, {kCan, 1}, {kBoot, 1}, {11002, 1}, {11003, 1}, {11004, 1}, {11005, 1}});
    EXPECT_LT(one, two);
    EXPECT_EQ(two, full) << "past two rows the list scrolls";
    // The button stays inside the window.
    const float buttonY = eng::RectTransform::Of(*v.btnOK).anchoredPosition().y;
    // With a height of 600, for example, the button's y must stay above -300.
    EXPECT_GT(buttonY, -full / 2);
}

TEST(ResultView, ListsNewCatchesFirstWithTheirWaitsAndPaysDebrisOnClose) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    FishingLogic& logic = sea.logic();
    ResultView& v = sea.result();
    GameData& data = GameData::Single();
    // The two bonuses add up to 15 %, which is where the factor 115 / 100 in the sums below comes
    // from.
    data.Buff().roleBf = 5;
    data.Buff().shipBf = 10;
    // The depth label drops the fraction and does not round: 87.9 must read 87.
    logic.maxDepth = 87.9f;
    logic.captureFishNew = {{kClown, 2}};
    logic.captureFish = {{kCan, 3}, {kBoot, 1}};
    const int money = data.Money();

    v.Show();
    EXPECT_TRUE(v.IsOpen());
    EXPECT_TRUE(AdDisplayManager::LongCustomAdShown());
    EXPECT_TRUE(sea.game().log().Contains("结算"));
    EXPECT_EQ(v.tMaxDepth->text(), "最大深度: <color=#F5D62E>87</color> m");
    EXPECT_TRUE(Shown(v.panelGet));
    EXPECT_FALSE(Shown(v.panelNo));
    EXPECT_FALSE(Shown(v.btnOK));

    // First line after 0.4 s, then one every 0.1 s.
    sea.Wait(0.35f);
    EXPECT_TRUE(v.objs.empty());
    // The waits add up to 0.45, 0.55 and 0.85 s, while the lines are due at 0.4, 0.5 and 0.6 s.
    // Each check falls between two steps, so a frame more or less does not change the count.
    sea.Wait(0.1f);
    ASSERT_EQ(v.objs.size(), 1u);
    sea.Wait(0.1f);
    EXPECT_EQ(v.objs.size(), 2u);
    sea.Wait(0.3f);
    ASSERT_EQ(v.objs.size(), 3u);
    EXPECT_TRUE(Shown(v.btnOK));

    ResultItem& fresh = Line(v, 0);
    EXPECT_EQ(fresh.tNum->text(), "x2");
    EXPECT_TRUE(Shown(fresh.newTip));
    EXPECT_FALSE(BadgeShown(fresh.moneyLabel));
    EXPECT_EQ(Stars(fresh), Record(kClown)->star);
    EXPECT_NE(fresh.icon->sprite, nullptr);
    // The first line has been out for about 0.45 s by now and must stand at its full size.
    EXPECT_FLOAT_EQ(fresh.transform().localScale().x, 1.0f);

    ResultItem& can = Line(v, 1);
    EXPECT_EQ(can.tNum->text(), "x3");
    EXPECT_FALSE(Shown(can.newTip));
    ASSERT_TRUE(BadgeShown(can.moneyLabel));
    // One piece with the 15 % bonus, not the count.
    EXPECT_EQ(can.moneyLabel->text(), std::to_string(115 * Record(kCan)->cash / 100));
    EXPECT_FALSE(BadgeShown(can.dScaleLabel));

    // The total is kept without the bonus, and the two fish add nothing to it. The bonus is
    // applied once to the sum on close, which can differ from adding up rounded pieces: three cans
    // at 10 and a boot at 5 make 35 and pay 40, while piece by piece it would be 11 + 11 + 11 + 5
    // = 38.
    const int debris = 3 * Record(kCan)->cash + Record(kBoot)->cash;
    EXPECT_EQ(v.totalReward, debris);
    EXPECT_EQ(data.Money(), money);  // nothing is paid while listing
    sea.TapOn(v.btnOK.Get());
    EXPECT_FALSE(v.IsOpen());
    EXPECT_EQ(data.Money(), money + 115 * debris / 100);
    EXPECT_TRUE(AdDisplayManager::MainCustomAdShown());
    EXPECT_FALSE(AdDisplayManager::LongCustomAdShown());
    v.ClickClose();  // a second close pays nothing more
    EXPECT_EQ(data.Money(), money + 115 * debris / 100);

    // The next result starts from a clean list.
    logic.captureFishNew.clear();
    logic.captureFish = {{kClown, 1}};
    v.Show();
    sea.Wait(0.5f);
    EXPECT_EQ(v.objs.size(), 1u);
}

TEST(ResultView, BonusesKeepWholePercents) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    GameData::Single().Buff().roleBf = 5;
    GameData::Single().Buff().shipBf = 10;
    // 1.15 × 30 = 34.5 and 1.15 × 10 = 11.5 keep their whole part; 1.15 × 20 is exactly 23.
    EXPECT_EQ(ResultView::WithBonus(30), 34);
    EXPECT_EQ(ResultView::WithBonus(10), 11);
    // The exact product must not slip to 22, as a value a hair under 23 would when cut to a whole
    // number.
    EXPECT_EQ(ResultView::WithBonus(20), 23);
    EXPECT_EQ(ResultView::WithBonus(0), 0);
}

TEST(ResultView, NothingCaughtShowsItsPanelAndTheCloseButtonAfterASecond) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    ResultView& v = sea.result();
    const int money = GameData::Single().Money();
    v.Show();
    EXPECT_TRUE(Shown(v.panelNo));
    EXPECT_FALSE(Shown(v.panelGet));
    // The waits add up to 0.9 and then 1.05 s, one check on either side of the second after which
    // the button appears.
    sea.Wait(0.9f);
    EXPECT_FALSE(Shown(v.btnOK));
    v.ClickClose();  // not complete yet: ignored
    EXPECT_TRUE(v.IsOpen());
    sea.Wait(0.15f);
    EXPECT_TRUE(Shown(v.btnOK));
    v.ClickClose();
    EXPECT_FALSE(v.IsOpen());
    EXPECT_EQ(GameData::Single().Money(), money);
}

TEST(ResultView, ChestsGiveNoScalesInTheFirstArea) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    // A chest built by hand needs only the fields set here, and it goes into otherItems, not into
    // the maps of catches.
    auto chest = std::make_shared<IFishConfig>();
    chest->id = 12031;
    chest->type = 5;
    chest->linMin = 10;
    sea.logic().otherItems = {chest};
    ResultView& v = sea.result();
    v.Show();
    sea.Wait(1);
    // The chest still counts as something caught, so the list panel opens and the button comes,
    // although no line is made and no scales are booked.
    EXPECT_TRUE(Shown(v.panelGet));
    EXPECT_TRUE(v.objs.empty());
    EXPECT_TRUE(Shown(v.btnOK));
    EXPECT_EQ(GameData::Single().LongMen().cnob, 0);
}

TEST(ResultView, ChestsBecomeDragonScalesWhileTheyAreListed) {
    SeaScreens sea(1);
    ASSERT_TRUE(sea.ok());
    ASSERT_EQ(AreaManager::single().CurrentArea, 1);
    FishingLogic& logic = sea.logic();
    ConfigPtr<IFishConfig> plain = Record(12031), jade = Record(12032);
    ASSERT_TRUE(plain && jade);
    // The same record stands twice in the list, which means two chests of that kind.
    logic.otherItems = {plain, plain, jade};
    logic.captureFish = {{12025, 1}};
    ResultView& v = sea.result();
    int refreshes = 0;
    // The address of the counter serves as the listener's key.
    EventManager::Single().AddListener(EventKeys::refresh_money, &refreshes,
                                       [&](const std::any&) { ++refreshes; });

    v.Show();
    sea.Wait(0.7f);
    ASSERT_EQ(v.objs.size(), 2u);
    ResultItem& chests = Line(v, 1);
    // Each chest gives linMin times linWorth, and all chests share one line after the catches.
    // With 2 × 5 for the plain kind and 3 × 10 for the other, the sum would be 10 + 10 + 30 = 50.
    const int scales = 2 * plain->linMin * plain->linWorth + jade->linMin * jade->linWorth;
    EXPECT_EQ(chests.tNum->text(), "x3");
    EXPECT_FALSE(Shown(chests.newTip));
    EXPECT_EQ(Stars(chests), 0);
    EXPECT_FALSE(BadgeShown(chests.moneyLabel));
    ASSERT_TRUE(BadgeShown(chests.dScaleLabel));
    EXPECT_EQ(chests.dScaleLabel->text(), std::to_string(scales));
    EXPECT_NE(chests.icon->sprite, nullptr);
    // Booked while listed, before the close.
    EXPECT_EQ(GameData::Single().LongMen().cnob, scales);
    EXPECT_GE(refreshes, 1);
    sea.Shot("result_area1");

    // The close sends them flying to the Dragon Gate button's count, which counts up as they land.
    auto* area = dynamic_cast<Area1*>(sea.main().area.Get());
    ASSERT_TRUE(area && area->count);
    // ClickClose is ignored until the listing is complete, so the test waits for that first.
    ASSERT_TRUE(sea.game().StepUntil([&] { return v.IsComplete(); }, 120));
    v.ClickClose();
    // The scales are already in GameData, but the label is held back at 0 until the icons land.
    EXPECT_TRUE(area->count->held());
    EXPECT_GE(CounterFlight::InFlight(), CounterFlight::IconsFor(scales));  // and the debris' coins
    EXPECT_EQ(area->tLonglin->text(), "0");
    sea.Wait(0.3f);
    sea.Shot("result_area1_scales_flying");
    ASSERT_TRUE(sea.game().StepUntil([] { return CounterFlight::InFlight() == 0; }, 120));
    // Landing only starts the count, so its full running time must pass before the label can equal
    // the booked sum.
    sea.Wait(CounterBase::kCountSeconds + 0.1f);
    EXPECT_EQ(area->tLonglin->text(), std::to_string(scales));
    EXPECT_EQ(GameData::Single().LongMen().cnob, scales);
}

}  // namespace
