// The customer at the feeding spot, driven as a player drives it: walk to the spot, tap the action
// button, take the reward. Meat goes straight into the player data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "base/LocalInit.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "harness/GameHarness.h"
#include "processing/Customer.h"
#include "processing/CustomerManager.h"
#include "processing/HelpView.h"
#include "ui/MoneyItem.h"
#include "ui/MoneyItemMax.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"

namespace {

// Plays feeding, paying, advert and help rounds through the real sea scene, mostly by taps on
// screen. The helpers put a customer and its meat straight into the GameData and CustomerManager
// singletons, and the tests read the outcome back from the data, the log, the played sounds and
// the counters. The calls have an order: walk to the spot first, set the meat before tapping, and
// take the reward only once a customer is full or its help is reported. The waits between steps
// are part of the checks, since the data changes at the tap while labels, counters and the next
// customer follow later.
CustomerManager& Manager() {
    return *CustomerManager::Instance();
}

// Replaces the whole store, so nothing is left from an earlier case. The order of the values
// matters: a tie in closeness and the advert both go by position.
void SetMeats(const std::vector<int>& values) {
    auto& meats = GameData::Single().FishMeats();
    meats.clear();
    for (size_t i = 0; i < values.size(); ++i)
        meats.push_back(FishData{11001 + static_cast<int>(i), values[i], 0});
}

std::vector<int> MeatValues() {
    std::vector<int> out;
    for (const FishData& m : GameData::Single().FishMeats()) out.push_back(m.value);
    return out;
}

// Needs the exact clip name. The log keeps earlier sounds too, so tests clear it just before the
// step they listen to.
bool Played(const std::string& clip) {
    auto log = eng::Audio::PlayedLog();
    return std::any_of(log.begin(), log.end(),
                       [&](const eng::Audio::PlayedSound& s) { return s.clip == clip; });
}

// The customer the save names, as the scene start brings it back (the old model goes first).
void Serve(SeaScreens& sea, int sortId, int hunger) {
    CustomerManager& m = Manager();
    if (m.customer) eng::Destroy(m.customer->gameObject());
    sea.Wait(0.05f);
    GameData::Single().SetCustId(sortId);
    GameData::Single().SetCustHunger(hunger);
    // The save and the manager must name the same customer before CreateCustomer runs, or one of
    // them would still hold the previous one.
    m.nowSortID = sortId;
    m.CreateCustomer();
    sea.Wait(0.05f);
}

// Zone 3 is the feeding spot. Until the walk has ended the action button belongs to another place,
// so feeding tests call this first.
void WalkToFeedSpot(SeaScreens& sea) {
    PlayerMove::Instance()->ClickMoveTo(3);
    sea.Wait(1.0f);
}

// The short wait lets the tap take effect but ends well before the bite does, so callers can still
// see the busy state.
void TapAction(SeaScreens& sea) {
    sea.TapOn(sea.main().action.Get());
    sea.Wait(0.05f);
}

// Takes the coin reward once its window is up (after the coin's flight).
bool TakeReward(SeaScreens& sea) {
    // Gives false instead of hanging when no reward comes up, so callers must check the result. It
    // returns right after the tap: the money and the customer's departure need a further wait.
    CoinRewardView* view = CoinRewardView::Instance();
    if (!view || !sea.game().StepUntil([view] { return view->IsOpen(); }, 120)) return false;
    sea.Wait(0.3f);  // the window pops up
    eng::GameObject* get = UiBuild::FindDeep(view->gameObject(), "BtnGet");
    if (!get) return false;
    sea.TapOn(get);
    return true;
}

// What the counters at the top show (they follow "refresh_money").
int ShownMeat(SeaScreens& sea) {
    // Reads the number held by the counter on screen, not GameData. The -2 means that no such
    // counter exists and can't match a real count.
    for (MoneyItemMax* item : sea.game().world().FindObjectsOfType<MoneyItemMax>())
        if (item->mType == GameConfig::MoneyType::FishMeatCount) return item->number;
    return -2;
}
int ShownMoney(SeaScreens& sea) {
    for (MoneyItem* item : sea.game().world().FindObjectsOfType<MoneyItem>())
        if (item->mType == GameConfig::MoneyType::Money) return item->number;
    return -2;
}

// Empty when there is no customer or label, so a comparison with a name fails instead of crashing.
std::string Label() {
    const Customer* c = Manager().customer.Get();
    return c && c->textName ? c->textName->text() : "";
}

// The bar's fill is its horizontal scale, from 0 to 1. A missing bar gives -1, which stays
// distinct from the 0 of a full customer.
float Bar() {
    const Customer* c = Manager().customer.Get();
    return c && c->progress ? c->progress->transform().localScale().x : -1;
}

TEST(CustomerFeed, EachTapFeedsTheClosestMeatAndLowersTheHungerByItsValue) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    WalkToFeedSpot(sea);
    ASSERT_EQ(sea.main().actionIndex, 3);

    // Area 0's eighth customer is hungry for 850.
    struct Case {
        int hunger;
        std::vector<int> meats;
        int fed;
        int hungerAfter;
        std::vector<int> left;
    } cases[] = {
        {150, {100, 140, 200}, 140, 10, {100, 200}},  // closest by 10
        {500, {300, 700}, 300, 200, {700}},           // a tie keeps the earlier piece
        {500, {700, 300}, 700, 0, {300}},             // a bigger piece fills it; the surplus is lost
        {850, {1}, 1, 849, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        Serve(sea, 8, c.hunger);
        SetMeats(c.meats);
        // Cleared after Serve, so the message found below can only come from this tap.
        sea.game().log().Clear();
        TapAction(sea);
        EXPECT_TRUE(Manager().isBusy);
        // The message holds the value fed and then the hunger left: the first case logs 140/10,
        // from 150 - 140.
        EXPECT_TRUE(
            sea.game().log().Contains("喂食" + std::to_string(c.fed) + "/" + std::to_string(c.hungerAfter)));
        // Hunger and meat change at the tap itself, while the food is still flying. The label and
        // bar are read only after the longer wait.
        EXPECT_EQ(GameData::Single().CustHunger(), c.hungerAfter);
        EXPECT_EQ(MeatValues(), c.left);
        sea.Wait(1.1f);  // the flight, the bite and the pause after it
        const std::string name = LocalInit::Get("customer_fishercat");
        if (c.hungerAfter > 0) {
            EXPECT_FALSE(Manager().isBusy);
            EXPECT_EQ(Label(), name + ":" + std::to_string(c.hungerAfter));
            // The share is of the customer's full hunger of 850, not of the hunger the case
            // started with: 10 left gives 10 / 850, about 0.012.
            EXPECT_NEAR(Bar(), c.hungerAfter / 850.0f, 1e-4f);
        } else {
            EXPECT_EQ(Bar(), 0.0f);
            // A filled customer keeps the manager busy through payment, departure and the next
            // arrival. The 2.5 s after the reward cover this (1.3 s until the next is made, about
            // 1 s to arrive), so the next case starts idle.
            EXPECT_TRUE(Manager().isBusy);
            EXPECT_TRUE(TakeReward(sea));
            sea.Wait(2.5f);
        }
        // The counter shows pieces, not their total value: {100, 200} left shows 2.
        EXPECT_EQ(ShownMeat(sea), static_cast<int>(c.left.size()));
    }
}

TEST(CustomerFeed, FoodModelFollowsTheMeat) {
    // The cases sit on the limits: 1000, 2000 and 3000 still belong to the smaller model, while
    // 60000 already belongs to the largest. Kind 11015 gets food_5 even at value 10, so the kind
    // overrides the value.
    struct Case {
        int id, value;
        const char* path;
    } cases[] = {
        {11015, 10, "prefab/other/food_5"},    {11001, 1000, "prefab/other/food_1"},
        {11001, 1001, "prefab/other/food_2"},  {11001, 2000, "prefab/other/food_2"},
        {11001, 3000, "prefab/other/food_3"},  {11001, 3001, "prefab/other/food_4"},
        {11001, 59999, "prefab/other/food_4"}, {11001, 60000, "prefab/other/food_5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerManager::FoodPath(FishData{c.id, c.value, 0}), c.path) << c.value;
}

TEST(CustomerPay, AFullCustomerPaysLeavesAndTheNextOneArrivesUnlockingOneMore) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    WalkToFeedSpot(sea);
    GameData& data = GameData::Single();
    // A fresh player: the first customer (hunger 25, 30 coins), only it unlocked.
    ASSERT_EQ(data.CustId(), 1);
    ASSERT_EQ(data.CustMax(), 1);
    ASSERT_EQ(data.CustHunger(), 25);
    SetMeats({40});
    const int money = data.Money();
    eng::Audio::ClearPlayedLog();
    TapAction(sea);
    sea.Wait(1.2f);
    EXPECT_TRUE(Played("Meat"));
    EXPECT_TRUE(Played("Money_1"));
    ASSERT_TRUE(TakeReward(sea));
    sea.Wait(0.6f);
    // The expected sum goes through RewardMoney with the player's current buffs, because the 30
    // coins of the record are only the base.
    EXPECT_EQ(data.Money(), money + CoinRewardView::RewardMoney(30, data.Buff().roleBf, data.Buff().shipBf));
    ASSERT_TRUE(Manager().customer);
    // Held as a Ref because it turns false when the object is destroyed, which is how the end of
    // the departure is seen below.
    eng::Ref<Customer> leaving = Manager().customer;
    EXPECT_TRUE(Manager().isBusy);

    sea.Wait(0.8f);  // the next one is made 1.3 s after the reward
    // By now the coins have flown to the counter and it heads for the money.
    EXPECT_EQ(ShownMoney(sea), data.Money());
    // The leaving customer was the newest (1 of 1), so a second is unlocked before the draw. With
    // 1 barred only 2 remains, which makes the next customer certain without a seed.
    EXPECT_EQ(data.CustMax(), 2);
    EXPECT_EQ(data.CustId(), 2);  // the leaving one is never drawn again
    EXPECT_EQ(data.CustHunger(), 45);
    EXPECT_TRUE(Played("Bell"));
    ASSERT_TRUE(Manager().customer);
    EXPECT_NE(Manager().customer.Get(), leaving.Get());
    EXPECT_TRUE(Manager().isBusy);  // arriving
    sea.Wait(1.1f);
    EXPECT_FALSE(leaving);  // gone once its departure ended
    EXPECT_FALSE(Manager().isBusy);
    EXPECT_EQ(Manager().customer->customer->transform().localPosition().x, 0.0f);
}

TEST(CustomerPay, TheDrawFollowsTheWeightsAndNeverRepeatsTheLeavingOne) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    GameData& data = GameData::Single();
    // A fixed seed makes the draws repeatable, so the tolerance below can't fail by chance from
    // run to run.
    eng::Random::Shared().Seed(7);
    // Area 0's weights: 10 10 10 6 10 11 12 12; all eight unlocked.
    const std::map<int, int> weight = {{1, 10}, {2, 10}, {3, 10}, {4, 6}, {5, 10}, {6, 11}, {7, 12}, {8, 12}};
    for (int leaving : {1, 8}) {
        SCOPED_TRACE(leaving);
        std::map<int, int> seen;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            // Both values are set again for each draw because GetRandomCustomer writes them: the
            // drawn customer becomes the current one and the limit may grow.
            data.SetCustMax(8);
            data.SetCustId(leaving);
            Manager().GetRandomCustomer();
            ++seen[Manager().nowSortID];
        }
        EXPECT_EQ(seen.count(leaving), 0u);
        // The eight weights add up to 81, and the leaving one's share falls to the others. With 1
        // leaving the sum is 71, so customer 4 should come up in 6 / 71, about 8.5%, of the draws.
        const int sum = 81 - weight.at(leaving);
        for (const auto& [sort, w] : weight) {
            if (sort == leaving) continue;
            EXPECT_NEAR(seen[sort] / static_cast<double>(draws), w / static_cast<double>(sum), 0.025) << sort;
        }
        // The newest leaving unlocks one more, up to the last customer.
        EXPECT_EQ(data.CustMax(), 8);
    }
    data.SetCustMax(3);
    data.SetCustId(3);
    Manager().GetRandomCustomer();
    EXPECT_EQ(data.CustMax(), 4);
    EXPECT_LE(data.CustId(), 4);
    EXPECT_NE(data.CustId(), 3);
}

TEST(CustomerRestart, TheSavedCustomerComesBackAtOnceWithItsHunger) {
    GameHarness game;
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        game.Step(2);
        GameData::Single().SetCustId(3);
        GameData::Single().SetCustHunger(40);
        // Restart drops the running game, so the customer has to be written to the save before it.
        GameData::Single().SaveData();
    }
    game.Restart();
    ASSERT_TRUE(game.Boot());
    // Cleared before the scene starts, so a bell rung by the scene start itself would be caught.
    eng::Audio::ClearPlayedLog();
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    game.Step(2);
    CustomerManager* m = CustomerManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->customer);
    EXPECT_EQ(m->customerConfig->sortId, 3);
    EXPECT_EQ(m->customer->gameObject()->name(), "103");
    EXPECT_FALSE(m->isBusy);  // no arrival
    EXPECT_FALSE(Played("Bell"));
    EXPECT_EQ(m->customer->customer->transform().localPosition().y, 0.0f);
    // The saved 40 must survive the creation of the model and not be reset to the customer's full
    // hunger.
    EXPECT_EQ(GameData::Single().CustHunger(), 40);
    EXPECT_EQ(m->customer->textName->text(), LocalInit::Get("customer_penguin") + ":40");
    EXPECT_TRUE(m->customer->textName->gameObject()->activeInHierarchy());
}

TEST(CustomerAdvert, TheAdvertFillsTheCustomerWithTheFirstPiece) {
    struct Case {
        AdActivityPanel::Outcome outcome;
        bool fed;
    } cases[] = {{AdActivityPanel::Outcome::Complete, true}, {AdActivityPanel::Outcome::Cancel, false}};
    // Each outcome gets a scene of its own, so the cancelled advert meets a customer that is still
    // hungry for 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fed);
        SeaScreens sea;
        ASSERT_TRUE(sea.ok());
        AdActivityPanel::SetOutcome(c.outcome);
        WalkToFeedSpot(sea);
        ASSERT_TRUE(sea.main().feedWithAd->activeInHierarchy());
        SetMeats({3, 20, 25});  // the smallest first; 25 would be the closest
        const int money = GameData::Single().Money();
        sea.game().log().Clear();
        sea.TapOn(sea.main().feedWithAd.Get());
        // The result is ignored on purpose: after a cancelled advert the window never opens, and
        // the full limit simply serves as the wait.
        sea.game().StepUntil([] { return CoinRewardView::Instance()->IsOpen(); }, 60 * 12);
        EXPECT_TRUE(sea.game().log().Contains("ClickFeedWithAd"));
        if (c.fed) {
            // The piece of 3 is used up and still brings the hunger from 25 to 0, so its value
            // plays no part here.
            EXPECT_EQ(MeatValues(), (std::vector<int>{20, 25}));
            EXPECT_EQ(GameData::Single().CustHunger(), 0);
            ASSERT_TRUE(TakeReward(sea));
            sea.Wait(0.1f);
            EXPECT_GT(GameData::Single().Money(), money);
        } else {
            EXPECT_EQ(MeatValues(), (std::vector<int>{3, 20, 25}));
            EXPECT_EQ(GameData::Single().CustHunger(), 25);
            EXPECT_FALSE(Manager().isBusy);
            EXPECT_FALSE(CoinRewardView::Instance()->IsOpen());
        }
    }
}

TEST(CustomerHelp, AHelpCustomerPaysInProportionToTheShareCleaned) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    WalkToFeedSpot(sea);
    GameData& data = GameData::Single();
    // Area 0's fourth customer needs help and pays 150 for a clean shell.
    struct Case {
        float ratio;
        // Rounded from 150 times the ratio: 37.5 becomes 38 and 112.5 becomes 112, while 56.25 is
        // simply 56.
        int coins;
    } cases[] = {{0.375f, 56}, {0.25f, 38}, {0.75f, 112}, {1, 150}, {0, 0}};  // halves go to even
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        Serve(sea, 4, 0);
        // Set again in each round, since customer 4 leaving as the newest unlocks a fifth.
        data.SetCustMax(4);
        EXPECT_TRUE(GameStatus::Instance()->needHelp);
        EXPECT_EQ(sea.main().actionIndex, 4);
        EXPECT_FALSE(sea.main().feedWithAd->activeSelf());
        // A help customer shows its name only.
        EXPECT_EQ(Label(), LocalInit::Get("customer_oldturtle"));
        EXPECT_FALSE(Manager().customer->progress->gameObject()->activeInHierarchy());
        const int money = data.Money();
        sea.game().log().Clear();
        TapAction(sea);
        EXPECT_TRUE(sea.game().log().Contains("点击了帮助"));
        HelpView* help = HelpView::Instance();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->IsOpen());
        EXPECT_FALSE(sea.main().content->activeSelf());
        sea.Wait(0.5f);
        // What the cleaning screen does when it closes with that share cleaned.
        help->Hide();
        sea.main().Show();
        // The share is handed over directly, which allows exact ratios without sweeping the knife.
        Manager().HelpBack(c.ratio);
        Manager().HelpBack(c.ratio);  // a second report pays nothing more
        EXPECT_TRUE(sea.game().log().Contains("帮助奖励：" + std::to_string(c.coins)));
        // The window opens even for 0 coins, so a customer that got no help still leaves. The
        // money check after it allows for one payment only, which shows that the second report was
        // ignored.
        ASSERT_TRUE(TakeReward(sea));
        sea.Wait(0.1f);
        EXPECT_EQ(data.Money(),
                  money + CoinRewardView::RewardMoney(c.coins, data.Buff().roleBf, data.Buff().shipBf));
        sea.Wait(2.6f);  // it leaves and another one arrives
        EXPECT_NE(data.CustId(), 4);
        EXPECT_FALSE(Manager().isBusy);
    }
}

TEST(CustomerBusy, WhileItEatsFishingScrapingFeedingAndTheNextCustomerAreRefused) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    WalkToFeedSpot(sea);
    GameData& data = GameData::Single();
    MainView& v = sea.main();

    // No meat: a tip, nothing else.
    SetMeats({});
    TapAction(sea);
    EXPECT_EQ(sea.LastTip(), LocalInit::Get("nomeat"));
    EXPECT_FALSE(Manager().isBusy);
    EXPECT_EQ(data.CustHunger(), 25);

    SetMeats({5, 5, 5});
    // With a fish in the bag and meat in store, the refusals below can't come from having nothing
    // to work on.
    data.FishDatas().push_back(FishData{11001, 0, 0});
    TapAction(sea);
    ASSERT_TRUE(Manager().isBusy);
    // For the second of eating: the action button does nothing at any spot.
    sea.game().log().Clear();
    TapAction(sea);
    for (int zone : {1, 2}) {
        // Switches the button to the other zone without walking, which would outlast the second of
        // eating.
        v.RefreshActionUI(zone);
        TapAction(sea);
    }
    // The shared beginning of the click messages, as in the help test's "点击了帮助", so this rules out
    // more than one kind of action.
    EXPECT_FALSE(sea.game().log().Contains("点击了"));
    EXPECT_FALSE(GameStatus::Instance()->isFishing);
    EXPECT_TRUE(v.mainPanel->activeInHierarchy());
    EXPECT_EQ(MeatValues().size(), 2u);
    v.RefreshActionUI(3);
    sea.Wait(0.4f);  // the tip throttle
    sea.TapOn(v.feedWithAd.Get());
    EXPECT_EQ(sea.LastTip(), LocalInit::Get("enjoyingfood"));
    v.ClickNextCustomer();
    EXPECT_EQ(data.CustId(), 1);
    EXPECT_EQ(MeatValues().size(), 2u);

    sea.Wait(0.6f);
    EXPECT_FALSE(Manager().isBusy);
    // 25 - 5: only the first piece counted, although the button was tapped again during the meal.
    EXPECT_EQ(data.CustHunger(), 20);
}

}  // namespace
