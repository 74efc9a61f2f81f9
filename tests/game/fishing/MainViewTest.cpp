// The main screen in the sea scene of the real game: the context action by spot, the read-outs,
// the depth gauge, bag doubling by rewarded advert, the panels and the start-up events.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>
#include <algorithm>
#include <cmath>

#include "MainViewFixture.h"
#include "ScreenBoxes.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "fishing/BaitView.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/Tourist.h"
#include "processing/Customer.h"
#include "processing/CustomerManager.h"
#include "fishing/ResultView.h"
#include "ui/MoneyItem.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/MainViewPrefab.h"
#include "scenes/UiBuild.h"
#include "screens/ShopView.h"
#include "ui/ViewBase.h"

namespace {

using Outcome = AdActivityPanel::Outcome;

// Every test gets a freshly booted game, because the fixture object and its sea member are made
// anew each time. When the boot fails, the assertion in SetUp keeps the test body from running.
class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sea.ok()); }

    // Returns the first object of that name in the order the world lists them, so it suits names
    // that occur once; null when there is none.
    eng::GameObject* Find(const std::string& name) {
        for (auto* t : sea.game().world().FindObjectsOfType<eng::RectTransform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    static void SetNeedHelp(bool help) { GameStatus::Instance()->needHelp = help; }

    SeaScreens sea;
};

TEST_F(MainViewTest, TheActionFollowsTheSpotAndACustomerWhoNeedsHelp) {
    MainView& v = sea.main();
    // Zone 3 is the only one whose action depends on the customer: 3 for feeding, 4 for helping.
    // The last case shows that a customer in need changes nothing at zone 2.
    struct Case {
        int zone;
        bool needHelp;
        int action;
        bool feedWithAd;
        const char* label;
    } cases[] = {
        {1, false, 1, false, "抛竿"}, {2, false, 2, false, "刮鳞"}, {3, false, 3, true, "喂食"},
        {3, true, 4, false, "帮忙"},  {2, true, 2, false, "刮鳞"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " help " << c.needHelp);
        SetNeedHelp(c.needHelp);
        v.RefreshActionUI(c.zone);
        // The button's scale is animated, so it is compared only after 15 frames, when it must
        // have come to rest at full size.
        sea.Wait(0.25f);
        EXPECT_EQ(v.actionIndex, c.action);
        // The action number is also the index into the list of pictures, so that list must keep
        // the order of the actions.
        EXPECT_EQ(v.actionIcon->sprite, v.actions[static_cast<size_t>(c.action)]);
        EXPECT_EQ(v.actionLabel->text(), c.label);
        EXPECT_EQ(v.feedWithAd->activeSelf(), c.feedWithAd);
        EXPECT_FLOAT_EQ(v.action->transform().localScale().x, 1.0f);
    }

    // Leaving every zone shrinks the button away and keeps the last picture.
    v.RefreshActionUI(0);
    sea.Wait(0.25f);
    EXPECT_EQ(v.actionIndex, 0);
    EXPECT_FLOAT_EQ(v.action->transform().localScale().x, 0.0f);
    EXPECT_FALSE(v.feedWithAd->activeSelf());

    // A customer who starts needing help while the player stands at the spot turns feed into help.
    SetNeedHelp(false);
    v.RefreshActionUI(3);
    SetNeedHelp(true);
    // No zone is given and no time passes: the action, its picture and the advert sign must change
    // within this call.
    v.JustSetFeedIcon();
    EXPECT_EQ(v.actionIndex, 4);
    EXPECT_EQ(v.actionIcon->sprite, v.actions[4]);
    EXPECT_FALSE(v.feedWithAd->activeSelf());
    SetNeedHelp(false);
    v.JustSetFeedIcon();
    EXPECT_EQ(v.actionIndex, 3);
    EXPECT_TRUE(v.feedWithAd->activeSelf());
}

TEST_F(MainViewTest, ScrapingAsksForFishAndRoomAndWaitsForOpenScreens) {
    MainView& v = sea.main();
    GameData& data = GameData::Single();
    int scrapeOpened = 0;
    // A counter takes the place of the scraping screen, so the test sees whether the tap got
    // through without opening the real one.
    v.links.openScrape = [&] { ++scrapeOpened; };
    v.RefreshActionUI(2);
    sea.Wait(0.3f);

    sea.TapOn(v.action.Get());  // an empty bag
    EXPECT_EQ(sea.LastTip(), "背包里还没有鱼，先去钓鱼吧！");
    EXPECT_TRUE(sea.game().log().Contains("点击了刮鱼鳞"));

    // A fish in the bag gets the tap past the first check, so the refusal that follows can only
    // come from the full meat store.
    data.AddFish(11001, true);
    for (int i = 0; i < data.MaxBagCapacity(); ++i) data.AddMeat(11001, 100);
    sea.Wait(0.6f);  // past the tip throttle
    sea.TapOn(v.action.Get());
    EXPECT_EQ(sea.LastTip(), "鱼肉存满啦，先去喂顾客吧！");
    EXPECT_EQ(scrapeOpened, 0);

    // With a fish in the bag and room for meat, the open album is the only thing left that can
    // stop the tap.
    data.ClearMeat();
    // While another screen is open the button does nothing at all.
    auto* album = eng::GameObject::Create("Album")->AddComponent<ViewBase>();
    album->content = album->gameObject();
    v.blockingViews.push_back(album);
    sea.TapOn(v.action.Get());
    EXPECT_EQ(scrapeOpened, 0);
    // A refused tap must leave the main screen open; only the tap that opens scraping closes it,
    // as checked below.
    EXPECT_TRUE(v.IsOpen());

    album->HideWithoutAnim();
    sea.TapOn(v.action.Get());
    EXPECT_EQ(scrapeOpened, 1);
    EXPECT_FALSE(v.IsOpen());
    v.Show();
    EXPECT_TRUE(v.IsOpen());
}

TEST_F(MainViewTest, ACastStartedFromTheButtonSteersByTheArrowsAndEndsOnTheResult) {
    MainView& v = sea.main();
    FishingLogic& logic = sea.logic();
    v.RefreshActionUI(1);
    sea.Wait(0.3f);
    sea.TapOn(v.action.Get());
    ASSERT_TRUE(sea.game().log().Contains("点击了钓鱼"));
    ASSERT_TRUE(GameStatus::Instance()->isFishing);
    EXPECT_TRUE(v.fishPanel->activeSelf());
    EXPECT_FALSE(v.mainPanel->activeSelf());

    // Holding an arrow turns the hook and dims the arrow; letting go straightens it.
    sea.game().StepUntil([&] { return v.leftAction->activeInHierarchy(); }, 600);
    eng::RectTransform& arrow = eng::RectTransform::Of(*v.rightAction);
    eng::Vec2 c[4];
    arrow.GetWorldCorners(c);
    // Corners 0 and 2 lie opposite each other, so their average is the centre. Corner heights
    // count from the bottom of the screen and touches from the top, hence the subtraction: on a
    // screen 1000 high, a centre at 200 is touched at 800.
    const eng::Vec2 at{(c[0].x + c[2].x) / 2,
                       static_cast<float>(eng::Screen::height()) - (c[0].y + c[2].y) / 2};
    sea.game().Down(at);
    sea.game().Step(3);
    EXPECT_EQ(logic.direction, 1);
    EXPECT_FLOAT_EQ(v.rightArrow->color.a, 0.5f);
    sea.game().Up(at);
    sea.game().Step(2);
    EXPECT_EQ(logic.direction, 0);
    EXPECT_FLOAT_EQ(v.rightArrow->color.a, 1.0f);
    sea.Wait(4);
    sea.Shot("mainview_cast");

    // No key is held, so the cast runs its own course; 60 * 60 frames give it a minute of game
    // time.
    ASSERT_TRUE(sea.game().StepUntil([&] { return sea.result().IsOpen(); }, 60 * 60));
    EXPECT_TRUE(v.mainPanel->activeSelf());
    EXPECT_THAT(v.tDepth->text(), testing::MatchesRegex("[0-9]+/[0-9]+ m"));
    // Opening and completing are separate states of the result, and OK is tapped only in the
    // second.
    ASSERT_TRUE(sea.game().StepUntil([&] { return sea.result().IsComplete(); }, 600));
    sea.TapOn(sea.result().btnOK.Get());
    EXPECT_FALSE(sea.result().IsOpen());
}

TEST_F(MainViewTest, ReadOutsShowTheirNumbers) {
    MainView& v = sea.main();
    GameData& data = GameData::Single();
    v.SetFishCount(3, 5);
    v.SetDepth(120, 300);
    // One call feeds two labels: the read-out with the limit, and the tip with the present depth
    // alone.
    v.SetSinker(80, 200);
    EXPECT_EQ(v.tMaxFish->text(), "3/5");
    EXPECT_EQ(v.tDepth->text(), "120/300 m");
    EXPECT_EQ(v.tSinker->text(), "80/200 m");
    EXPECT_EQ(v.tSinkerTip->text(), "80 m");

    data.SetMaxDepth(120);
    // Each call counts as one of four enlargements, so two of them read "2/4" and the button stays
    // on offer.
    data.AddBagCapacity();
    data.AddBagCapacity();
    v.RefreshUI();
    EXPECT_EQ(v.tMaxDepth->text(), "最大深度: <color=#E37D23>120</color> m");
    EXPECT_EQ(v.tCapAdCount->text(), "2/4");
    EXPECT_TRUE(v.btnDoubleBag->activeSelf());
    EXPECT_FALSE(v.tVersion->text().empty());
}

TEST_F(MainViewTest, TheGaugeFillsAndItsMarksLightUpAtTheirDepths) {
    MainView& v = sea.main();
    // The gauge is the depth divided by 1500 and stops at 1, so 2400 reads the same as 1500. The
    // marks stand at 500, 1000 and 1500, and each lights up on reaching its depth exactly: 499
    // leaves the first at half alpha, 500 lights it.
    struct Case {
        float depth, value;
        float marks[3];
    } cases[] = {
        {0, 0, {0.5f, 0.5f, 0.5f}},
        {499, 499 / 1500.0f, {0.5f, 0.5f, 0.5f}},
        {500, 1 / 3.0f, {1, 0.5f, 0.5f}},
        {1000, 2 / 3.0f, {1, 1, 0.5f}},
        {1500, 1, {1, 1, 1}},
        {2400, 1, {1, 1, 1}},
    };
    ASSERT_EQ(v.rightGroups.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        v.RefreshRightDeep(c.depth);
        EXPECT_NEAR(v.rightSlider->value(), c.value, 1e-5);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(v.rightGroups[static_cast<size_t>(i)]->alpha, c.marks[i]);
    }
}

TEST_F(MainViewTest, BagDoublingNeedsAWatchedAdvertAndEndsAtFifty) {
    MainView& v = sea.main();
    GameData& data = GameData::Single();
    // The field holds the surrounding object, which is shown and hidden; the part that takes the
    // tap is its child.
    eng::Transform* found = v.btnDoubleBag->transform().Find("BtnDoubleBag");
    ASSERT_NE(found, nullptr);
    eng::GameObject* button = &found->gameObject();

    // An advert broken off and one that never came must both leave the bag at its 10 places. The
    // three seconds give a late reward the time to show up.
    for (Outcome no : {Outcome::Cancel, Outcome::Unavailable}) {
        AdActivityPanel::SetOutcome(no);
        sea.TapOn(button);
        sea.Wait(3);
        EXPECT_EQ(data.MaxBagCapacity(), 10);
        EXPECT_EQ(v.tCapAdCount->text(), "0/4");
    }

    AdActivityPanel::SetOutcome(Outcome::Complete);
    for (int doubled = 1; doubled <= 4; ++doubled) {
        ASSERT_TRUE(v.btnDoubleBag->activeInHierarchy());
        sea.TapOn(button);
        // Each advert adds ten places and does not multiply: 20, 30, 40, then 50.
        ASSERT_TRUE(sea.game().StepUntil([&] { return data.MaxBagCapacity() == 10 + 10 * doubled; }, 600));
        EXPECT_EQ(v.tCapAdCount->text(), std::to_string(doubled) + "/4");
    }
    EXPECT_FALSE(v.btnDoubleBag->activeSelf());
    // The new size must be on disk without any call to save from the test.
    EXPECT_TRUE(eng::Files::Exists(sea.game().dataDir() + "/gamedata_local.dt"));
    // One more second shows that no reward arrives late and pushes the bag beyond 50.
    sea.Wait(1);
    EXPECT_EQ(data.MaxBagCapacity(), 50);
}

TEST_F(MainViewTest, PanelsSteeringAndTips) {
    MainView& v = sea.main();
    EXPECT_TRUE(v.mainPanel->activeSelf());
    EXPECT_FALSE(v.fishPanel->activeSelf());
    EXPECT_FALSE(v.editorPanel->activeSelf());
    for (const char* name : {"BtnSetting", "BtnMap", "BtnShop", "BtnAlbum", "BtnSkin"}) {
        ASSERT_NE(Find(name), nullptr) << name;
        EXPECT_TRUE(Find(name)->activeSelf()) << name;
    }

    v.GoFishing(true);
    EXPECT_FALSE(v.mainPanel->activeSelf());
    EXPECT_TRUE(v.fishPanel->activeSelf());

    v.PressLeft(true);
    EXPECT_FLOAT_EQ(v.leftArrow->color.a, 0.5f);
    // A held arrow is dimmed and also shrinks to 0.8; letting go must restore both.
    EXPECT_FLOAT_EQ(v.leftArrow->transform().localScale().x, 0.8f);
    v.PressLeft(false);
    EXPECT_FLOAT_EQ(v.leftArrow->color.a, 1.0f);
    EXPECT_FLOAT_EQ(v.leftArrow->transform().localScale().x, 1.0f);

    // The sinker tip and the steering controls exclude each other: showing the one hides both
    // arrows and the move tip, and hiding it brings all three back.
    v.ShowSinkerTip(true);
    EXPECT_TRUE(v.sinkerTip->activeSelf());
    EXPECT_FALSE(v.leftAction->activeSelf());
    EXPECT_FALSE(v.rightAction->activeSelf());
    EXPECT_FALSE(v.moveTip->activeSelf());
    v.ShowSinkerTip(false);
    EXPECT_FALSE(v.sinkerTip->activeSelf());
    EXPECT_TRUE(v.leftAction->activeSelf() && v.rightAction->activeSelf() && v.moveTip->activeSelf());

    v.ShowDeepLightTip();
    // The two waits bracket the tip's two seconds: still there after 1.9, gone after 2.1.
    sea.Wait(1.9f);
    EXPECT_TRUE(v.deepTip->activeSelf());
    sea.Wait(0.2f);
    EXPECT_FALSE(v.deepTip->activeSelf());
    v.GoFishing(false);
}

TEST_F(MainViewTest, StartingTheScreenAnnouncesTheRoleAndTheShip) {
    int roles = 0, ships = 0;
    EventManager::Single().AddListener(EventKeys::change_role, &roles, [&](const std::any& a) {
        EXPECT_FALSE(a.has_value());
        ++roles;
    });
    EventManager::Single().AddListener(EventKeys::change_ship, &ships, [&](const std::any&) { ++ships; });
    // A second screen is built with no parent, because the first one announced itself before these
    // listeners existed. The step lets it start, each event must then come exactly once, and
    // Instance() must point to the newer screen.
    MainView* second = MainViewPrefab::Build(nullptr);
    sea.game().Step();
    EXPECT_EQ(roles, 1);
    EXPECT_EQ(ships, 1);
    EXPECT_EQ(MainView::Instance(), second);
    EXPECT_TRUE(second->IsOpen());
}

TEST_F(MainViewTest, TestButtonsFillAndEmptyTheBag) {
    MainView& v = sea.main();
    GameData& data = GameData::Single();
    int fishKinds = 0;
    // The button adds one fish for each record of type 1, so the expected number is counted from
    // the configuration and holds when records are added.
    for (const auto& f : ConfigInit::Instance()->FishConfigs()) fishKinds += f->type == 1;
    // Filled to one below the limit: with 10 places that is 9 fish, and the button then makes it 9
    // plus all the kinds.
    for (int i = 0; i < data.MaxBagCapacity() - 1; ++i) data.AddFish(11001, true);
    v.ClickAddFish();  // one short of full still adds every kind: the bag may overflow
    EXPECT_EQ(data.FishCount(), data.MaxBagCapacity() - 1 + fishKinds);
    EXPECT_EQ(sea.LastTip(), "添加了鱼");
    sea.Wait(0.6f);
    // The bag is now at or over its limit, so the same button refuses.
    v.ClickAddFish();
    EXPECT_EQ(sea.LastTip(), "不要太贪心！");
    sea.Wait(0.6f);
    v.ClickClearFish();
    EXPECT_EQ(data.FishCount(), 0);
    EXPECT_EQ(sea.LastTip(), "清空了鱼");
}

TEST_F(MainViewTest, CountersCountUpAndBaitReadsUnlimitedOnItsDays) {
    MoneyItem* coins = nullptr;
    MoneyItem* bait = nullptr;
    // Whatever is not the coin counter is taken for bait, and the last one found wins, so this
    // holds while the scene has a single counter of another kind.
    for (auto* m : sea.game().world().FindObjectsOfType<MoneyItem>())
        (m->mType == GameConfig::MoneyType::Money ? coins : bait) = m;
    ASSERT_TRUE(coins && bait);
    GameData& data = GameData::Single();
    const int before = data.Money();
    data.AddMoney(900);
    sea.Wait(0.25f);
    // After a quarter of a second the number must lie strictly between the old and the new amount,
    // which shows that it is counting; 0.65 seconds in all must be enough to finish.
    const int halfway = std::stoi(coins->numLabel->text());
    EXPECT_GT(halfway, before);
    EXPECT_LT(halfway, before + 900);
    sea.Wait(0.4f);
    EXPECT_EQ(coins->numLabel->text(), std::to_string(before + 900));

    data.IsBaitUnlimited = true;
    // Setting the flag alone tells nobody, so the event asks the counters to read it. The label
    // must change at once, with no frame in between.
    EventManager::Single().InvokeEvent(EventKeys::refresh_money);
    EXPECT_EQ(bait->numLabel->text(), "无限");
}

}  // namespace

namespace {

// Both panels and the result in both languages, checked by regions: the orange action button of
// the main panel goes with the cast, the result window is light over a dimmed sea, and an empty
// catch leaves its list plain. The pictures stay in the test build's "screenshots".
class MainViewShots : public ::testing::TestWithParam<const char*> {};

// A fraction of the screen: (fx0, fy0) to (fx1, fy1).
ShotBox ScreenPart(float fx0, float fy0, float fx1, float fy1) {
    // Fractions become pixels with the remainder cut off, so the same part of the picture is meant
    // at any screen size.
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    return {static_cast<int>(fx0 * w), static_cast<int>(fy0 * h), static_cast<int>(fx1 * w),
            static_cast<int>(fy1 * h)};
}

// Mean and spread answer two questions: the mean tells which colour a region has, the spread
// whether there is any picture in it at all.
struct BoxStats {
    eng::Color mean;
    float lumaSpread = 0;  // standard deviation of the pixels' luma
};

// Reads every second pixel in both directions, about a quarter of the box, as one pass is enough
// for sums and squares. The spread is the root of the mean square less the squared mean: half the
// pixels at 0 and half at 1 give 0.5 - 0.25, so 0.5. An even area may come out a hair below zero,
// which the max catches before the root.
BoxStats Measure(SeaScreens& sea, ShotBox b) {
    double r = 0, g = 0, bl = 0, l = 0, ll = 0;
    int n = 0;
    for (int y = b.y0; y < b.y1; y += 2)
        for (int x = b.x0; x < b.x1; x += 2, ++n) {
            const eng::Color c = sea.game().Pixel(x, y);
            const double luma = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            r += c.r, g += c.g, bl += c.b, l += luma, ll += luma * luma;
        }
    // A box without pixels has no mean; returning here avoids a division by zero.
    if (n == 0) return {};
    const double mean = l / n;
    return {{static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(bl / n), 1},
            static_cast<float>(std::sqrt(std::max(0.0, ll / n - mean * mean)))};
}

// Uses the same weights as Measure, so a mean colour's luma can be set against the spread.
float Luma(eng::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST_P(MainViewShots, BothPanelsAndTheResult) {
    const std::string lang = GetParam();
    SeaScreens sea(0, lang);
    ASSERT_TRUE(sea.ok());
    MainView& v = sea.main();
    GameData& data = GameData::Single();
    data.AddMoney(12345);
    data.AddFish(11001, true);
    data.AddBagCapacity();
    data.SetMaxDepth(268);
    v.RefreshUI();
    v.RefreshActionUI(1);
    sea.Wait(0.8f);
    ASSERT_FALSE(sea.Shot("mainview_main_" + lang).empty());
    // The box is kept from here on, because the same spot is measured again when the button is
    // gone.
    const ShotBox actionBox = BoxOf(v.action.Get());
    const BoxStats action = Measure(sea, actionBox);
    // Orange has far more red than blue, so the difference of the two tells the button from the
    // sea.
    EXPECT_GT(action.mean.r - action.mean.b, 0.3f) << "the action button is orange";

    v.RefreshActionUI(3);
    sea.Wait(0.3f);
    ASSERT_FALSE(sea.Shot("mainview_feed_" + lang).empty());
    EXPECT_GT(Measure(sea, actionBox).mean.r - Measure(sea, actionBox).mean.b, 0.3f);

    v.GoFishing(true);
    v.SetDepth(143, 300);
    v.SetFishCount(3, 5);
    v.RefreshRightDeep(620);
    v.ShowDeepLightTip();
    sea.Wait(0.4f);
    ASSERT_FALSE(sea.Shot("mainview_fishing_" + lang).empty());
    // Same box, no button: what lies behind it must not be redder than blue by 0.1 or more.
    const BoxStats fishing = Measure(sea, actionBox);
    EXPECT_LT(fishing.mean.r - fishing.mean.b, 0.1f) << "the action button went with the cast";
    v.ShowSinkerTip(true);
    v.SetSinker(86, 200);
    sea.Wait(0.4f);
    ASSERT_FALSE(sea.Shot("mainview_sinker_" + lang).empty());
    const ShotBox leftEdge = ScreenPart(0.01f, 0.55f, 0.06f, 0.75f);  // sea beside the result window
    // The sea's brightness is taken before the result opens, to have something to compare the
    // dimmed sea with.
    const float seaLuma = Luma(Measure(sea, leftEdge).mean);
    v.ShowSinkerTip(false);
    v.GoFishing(false);

    FishingLogic& logic = sea.logic();
    // The catch is written straight into the fishing loop, so the result has known entries without
    // a cast that depends on chance.
    logic.maxDepth = 143;
    logic.captureFishNew = {{11001, 2}, {11002, 1}};
    logic.captureFish = {{11035, 3}, {11005, 1}, {11020, 4}};
    sea.result().Show();
    sea.Wait(1.5f);
    ASSERT_FALSE(sea.Shot("result_" + lang).empty());
    const ShotBox firstEntry = ScreenPart(0.15f, 0.33f, 0.36f, 0.47f);
    const BoxStats caught = Measure(sea, firstEntry);
    // A picture of a fish gives light and dark pixels, so the spread is over 0.1; the empty list
    // further down must stay under 0.05 in the same place.
    EXPECT_GT(caught.lumaSpread, 0.1f) << "a fish in the first entry";
    EXPECT_LT(Luma(Measure(sea, leftEdge).mean), seaLuma - 0.15f) << "the sea is dimmed behind the window";
    sea.result().ClickClose();
    // New catches and known ones are kept apart, and both must be emptied for the second showing
    // to have no entry.
    logic.captureFishNew.clear();
    logic.captureFish.clear();
    sea.result().Show();
    sea.Wait(1.5f);
    ASSERT_FALSE(sea.Shot("result_nothing_" + lang).empty());
    EXPECT_LT(Measure(sea, firstEntry).lumaSpread, 0.05f) << "nothing caught: a plain list";
}

struct Named {
    std::string name;
    ShotBox box;
};

// Every pair of the shown boxes apart.
void ExpectApart(const std::vector<Named>& boxes) {
    // The inner loop starts after i, so each pair is compared once and no box with itself: 14
    // boxes make 91 comparisons.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i].box, boxes[j].box))
                << boxes[i].name << " " << boxes[i].box << " overlaps " << boxes[j].name << " " << boxes[j].box;
}

// A name that is not found fails the test but lets the other names be checked; one that is merely
// hidden is left out without a word, since it covers nothing.
std::vector<Named> Shown(MainView& v, std::initializer_list<const char*> names) {
    std::vector<Named> out;
    for (const char* n : names) {
        eng::GameObject* go = UiBuild::FindDeep(v.gameObject(), n);
        EXPECT_NE(go, nullptr) << n;
        if (go && go->activeInHierarchy()) out.push_back({n, BoxOf(go)});
    }
    return out;
}

// The shown widgets of the idle screen, with the deck's sign label and the customer's name and bar.
std::vector<Named> IdleBoxes(MainView& v) {
    std::vector<Named> out = Shown(v, {"Counter_2", "Counter_3", "Counter_0", "Counter_1", "MaxDepth", "DoubleBag",
                                       "BtnShop", "BtnAlbum", "BtnSkin", "BtnMap", "BtnBait", "BtnInventory",
                                       "BtnSetting", "Action"});
    // The sign and the customer's parts stand in the world, not on the canvas, so their boxes go
    // through WorldBoxOf; the result is in the same screen pixels as the widgets' boxes.
    if (PlayerMove* player = PlayerMove::Instance(); player && player->tFeed)
        out.push_back({"feed label", WorldBoxOf(player->tFeed->gameObject())});
    CustomerManager* manager = CustomerManager::Instance();
    if (manager && manager->customer && manager->customer->textName && manager->customer->progress) {
        // The parent's box is taken, so that what surrounds the text or the bar counts as well.
        out.push_back({"customer name", WorldBoxOf(manager->customer->textName->gameObject()->parent())});
        out.push_back({"customer bar", WorldBoxOf(manager->customer->progress->gameObject()->parent())});
    }
    return out;
}

// The read-outs, the right-hand column, the deck's sign and the customer's name and bar stand
// apart on the idle screen; during a cast the sign, name and bar are gone (the camera carries
// them up under the read-outs) and the gauge stays below the customer's picture, in both
// languages (the English captions are the longer ones).
TEST_P(MainViewShots, NothingOverlapsOnTheIdleScreenOrInACast) {
    const std::string lang = GetParam();
    SeaScreens sea(0, lang);
    ASSERT_TRUE(sea.ok());
    MainView& v = sea.main();
    // The checks below need a customer at the boat, and the second gives one time to be there.
    sea.Wait(1.0f);
    CustomerManager* manager = CustomerManager::Instance();
    ASSERT_TRUE(manager && manager->customer && manager->customer->info);
    Customer& customer = *manager->customer;
    PlayerMove* player = PlayerMove::Instance();
    ASSERT_TRUE(player && player->tFeed);
    eng::GameObject* feedLabel = player->tFeed->gameObject();
    // The idle state is checked first, with the sign and the customer's name shown, so their
    // absence later is a change made by the cast.
    ExpectApart(IdleBoxes(v));
    ASSERT_FALSE(sea.Shot("overlap_idle_" + lang).empty());

    // The cast's first moments: the camera still where it was.
    v.GoFishing(true);
    v.SetDepth(8, 30);
    v.SetFishCount(1, 3);
    v.RefreshRightDeep(8);
    sea.Wait(0.3f);
    ASSERT_FALSE(sea.Shot("overlap_cast_" + lang).empty());
    EXPECT_FALSE(feedLabel->activeInHierarchy()) << "the feed sign is hidden during a cast";
    EXPECT_FALSE(customer.info->activeInHierarchy()) << "the customer's name and bar are hidden";
    std::vector<Named> cast = Shown(v, {"Counter_2", "Counter_3", "Counter_0", "Counter_1", "Line", "Catches",
                                     "Mark0", "Mark1", "Mark2", "Depth", "LeftAction", "RightAction", "MoveTip"});
    ExpectApart(cast);
    eng::GameObject* figure = UiBuild::FindDeep(customer.gameObject(), "Figure");
    ASSERT_NE(figure, nullptr);
    // The bounds are in world units, so they are turned into a screen box before the comparison.
    // The figure itself stays visible during a cast and must not be covered.
    const ShotBox body = WorldBox(figure->GetComponent<eng::SpriteRenderer>()->bounds());
    for (const Named& n : cast)
        EXPECT_FALSE(Overlap(n.box, body)) << n.name << " " << n.box << " covers the customer " << body;

    // A customer who arrives during the cast keeps its name hidden; the end of the cast shows it.
    manager->GetNextCustomer();
    sea.Wait(3.0f);
    // The customer is read from the manager again, since the earlier reference belongs to the one
    // who was here before.
    ASSERT_TRUE(manager->customer && manager->customer->info);
    EXPECT_FALSE(manager->customer->info->activeInHierarchy());
    // Ending the cast must show the name of the customer who came while it was hidden, not only of
    // one who was there at the start.
    v.GoFishing(false);
    EXPECT_TRUE(manager->customer->info->activeInHierarchy());
    EXPECT_TRUE(feedLabel->activeInHierarchy());
}

// Each step of the first session's tutorial points at its spot clear of the screen's widgets, the
// deck's sign and the customer's name.
TEST_P(MainViewShots, TutorialPointersStandClear) {
    const std::string lang = GetParam();
    SeaScreens sea(0, lang);
    ASSERT_TRUE(sea.ok());
    MainView& v = sea.main();
    sea.Wait(1.0f);
    Tourist* tourist = Tourist::Instance();
    ASSERT_NE(tourist, nullptr);
    ASSERT_EQ(tourist->GetIndex(), 1) << "a fresh save starts the tutorial";
    GameData& data = GameData::Single();
    // What each step waits for in the bag before its pointer shows.
    const std::function<void()> before[] = {
        [] {},
        [&] { data.AddFish(11001, true); },
        [&] { data.AddMeat(11001, 1); },
        [] {},
    };
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // SetIndex takes the number of the step before: for step 3 it gets 2, one piece of meat is
        // added, and part3 must show after the refresh. Step 1 needs no call, as a fresh save is
        // already there.
        if (step > 1) tourist->SetIndex(step - 1);
        before[step - 1]();
        tourist->RefreshIndex();
        v.RefreshUI();
        sea.Wait(0.6f);
        ASSERT_FALSE(sea.Shot(fmt::format("tutorial_step{}_{}", step, lang)).empty());
        // The four parts are put into an array so that the step number can pick one; steps count
        // from 1, hence the minus one.
        const eng::Ref<eng::GameObject> parts[] = {tourist->part1, tourist->part2, tourist->part3, tourist->part4};
        eng::GameObject* part = parts[step - 1].Get();
        ASSERT_TRUE(part && part->activeInHierarchy());
        std::vector<Named> boxes = IdleBoxes(v);
        std::vector<eng::SpriteRenderer*> pictures;
        // Pointers in the world are made of sprites and those on a button are not, so an empty
        // list tells the two kinds apart.
        part->GetComponentsInChildren<eng::SpriteRenderer>(pictures);
        for (auto* r : pictures) boxes.push_back({"pointer " + r->gameObject()->name(), WorldBox(r->bounds())});
        // The cast and shop steps point from the screen's own buttons.
        if (pictures.empty()) {
            // It nudges at its own button, so that one may be touched.
            std::erase_if(boxes, [&](const Named& n) { return n.name == part->parent()->name(); });
            boxes.push_back({"pointer on a button", BoxOf(part)});
        }
        ExpectApart(boxes);
    }
}

// The counters are drawn over the world: a bright picture in the sky behind the bag counter does
// not show through its number.
TEST(MainViewOverWorld, CountersHideTheSkyBehindThem) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    sea.Wait(1.0f);
    eng::GameObject* counter = UiBuild::FindDeep(sea.main().gameObject(), "Counter_1");
    ASSERT_NE(counter, nullptr);
    // The part measured below runs from 40 to 90 percent of the width and over the middle half of
    // the height: a counter of 100 by 40 pixels at the origin gives x from 40 to 90 and y from 10
    // to 30.
    const ShotBox box = BoxOf(counter);
    // The number's part of the counter, right of its icon.
    const ShotBox number{box.x0 + (box.x1 - box.x0) * 2 / 5, box.y0 + (box.y1 - box.y0) / 4,
                         box.x1 - (box.x1 - box.x0) / 10, box.y1 - (box.y1 - box.y0) / 4};
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec3 at = cam->ScreenToWorldPoint({(number.x0 + number.x1) * 0.5f, (number.y0 + number.y1) * 0.5f, 0});
    eng::GameObject* bird = sea.game().world().activeScene().CreateObject("Magenta");
    bird->transform().SetPosition({at.x, at.y, 0});
    auto* r = bird->AddComponent<eng::SpriteRenderer>();
    eng::SpriteDef def;
    // At 1/24 pixel per unit, one pixel is 24 units wide.
    def.pixelsPerUnit = 1.0f / 24;  // a square over the whole top of the screen, from one white pixel
    r->SetSprite(eng::Sprite::Create(eng::Texture::White(), def));
    r->SetColor({1, 0, 1, 1});
    // A high sorting order puts the square before the other pictures of the world, so only the
    // counter's own drawing can hide it.
    r->SetSortingOrder(1000);
    sea.Wait(0.1f);
    ASSERT_FALSE(sea.Shot("counter_over_world").empty());
    const eng::Color mean = Measure(sea, number).mean;
    // Red plus blue less twice green is 2 for pure magenta and 0 for any grey, so a small value
    // means that hardly any of the square comes through.
    EXPECT_LT(mean.r + mean.b - 2 * mean.g, 0.15f) << "magenta shows through the counter";
    // The square is there, around the counter.
    const eng::Color beside = sea.game().Pixel(number.x0, box.y1 + 4);
    // Without this the check above would also pass if the square were out of view. A pixel just
    // outside the counter must be close to the full 2.
    EXPECT_GT(beside.r + beside.b - 2 * beside.g, 1.5f);
}

// Each parameterised test runs once per language, and the language in a picture's name keeps the
// two runs from overwriting each other.
INSTANTIATE_TEST_SUITE_P(Languages, MainViewShots, ::testing::Values("zh", "en"));

}  // namespace

// The green "+" on the coin and bait counters are buttons: coins open the shop, bait the bait
// window.
TEST(MainViewPlus, TheCounterPlusButtonsOpenTheirWindows) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    sea.Wait(2);  // the loading cover fades away first
    struct Case {
        const char* counter;
        // The window is held as a function, so its instance is looked up when its round comes.
        std::function<ViewBase*()> window;
    } cases[] = {
        {"Counter_2", [] { return static_cast<ViewBase*>(ShopView::Instance()); }},
        {"Counter_3", [] { return static_cast<ViewBase*>(BaitView::Instance()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        eng::GameObject* counter = UiBuild::FindDeep(sea.main().gameObject(), c.counter);
        ASSERT_NE(counter, nullptr);
        eng::GameObject* plus = UiBuild::FindDeep(counter, "Plus");
        ASSERT_NE(plus, nullptr);
        ViewBase* window = c.window();
        ASSERT_NE(window, nullptr);
        // The window must be closed beforehand, or finding it open after the tap would prove
        // nothing.
        ASSERT_FALSE(window->IsOpen());
        sea.TapOn(plus);
        sea.Wait(0.5f);
        EXPECT_TRUE(window->IsOpen());
        // The window's content is switched off directly, so that it does not lie over the next
        // counter's button.
        window->content->SetActive(false);
        sea.Wait(0.2f);
    }
}
