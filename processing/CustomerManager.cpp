/*
 * Runs the feeding spot as a chain of timed steps in which a customer is created, fed or helped,
 * paid for, sent away and replaced. A feeding goes through ClickFeed, Throw and AfterBite, and
 * once the hunger is 0 on to GetMoney, the reward window, GetNextCustomer and CreateCustomer.
 * isBusy guards the chain: it is set when a feeding or payment starts and cleared when an
 * unfinished meal ends or the next customer has arrived. The player data changes as soon as the
 * food is thrown, while the label and bar follow when it lands.
 */
#include "processing/CustomerManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/tween/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Routine.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "fishing/MainView.h"
#include "screens/CoinRewardView.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/Tips.h"

namespace {

using eng::Vec3;

void PlaySound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

void ShowTip(const std::string& mes, float offset = 0) {
    if (Tips* tips = Tips::single()) tips->ShowTip(mes, offset);
}

Vec3 WorldOf(const eng::Ref<eng::GameObject>& obj) {
    return obj ? obj->transform().position() : Vec3{};
}

// The flight of food and coins: a curve through both ends and a middle raised above the higher.
std::vector<Vec3> Arc(Vec3 from, Vec3 to) {
    // For ends at heights 1 and 3 the middle is at 3 + 0.8 = 3.8, halfway across. The start is
    // left out of the result because the path begins where the object already is.
    const Vec3 mid{(from.x + to.x) * 0.5f, std::max(from.y, to.y) + CustomerManager::kFlyRise, 0};
    return {mid, to};
}

}  // namespace

std::string CustomerManager::CustomerPath(int area, int id) {
    return fmt::format("prefab/customer/{}/{}", area, id);
}

std::string CustomerManager::FoodPath(const FishData& meat) {
    // The starting 4 stands for values from 3001 to 59999, which no branch below catches. The
    // feast fish is tested first, so its value does not matter; otherwise 1000 gives 1, 2500 gives
    // 3 and 60000 gives 5.
    int n = 4;
    if (meat.id == kFeastFishId)
        n = 5;
    else if (meat.value <= 1000)
        n = 1;
    else if (meat.value <= 2000)
        n = 2;
    else if (meat.value <= 3000)
        n = 3;
    else if (meat.value > 59999)
        n = 5;
    return fmt::format("prefab/other/food_{}", n);
}

void CustomerManager::Start() {
    nowSortID = GameData::Single().CustId();
    CreateCustomer();
}

void CustomerManager::CreateCustomer() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) {
        eng::Log::Error("顾客：配置表不存在");
        return;
    }
    GameData& data = GameData::Single();
    // Noted before the draw, which overwrites nowSortID; the steps below still need to know
    // whether this customer is new or restored.
    const bool isNew = nowSortID <= 0;
    if (isNew) GetRandomCustomer();
    customerConfig = config->GetCustomerConfigDataBySort(nowSortID);
    if (!customerConfig) return;
    const int degree = customerConfig->degree;
    // A stored hunger of 0 counts as not set, so a restored customer with nothing left to eat
    // starts again at the full degree.
    if (data.CustHunger() == 0) data.SetCustHunger(degree);
    // Saved at once, so a restart brings this customer back instead of drawing another.
    if (isNew) {
        data.SetCustHunger(degree);
        data.SetCustId(nowSortID);
        data.SaveData();
    }
    // Brings a stored hunger that no longer fits the table into range, say 500 down to a degree of
    // 300. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    data.SetCustHunger(std::clamp(data.CustHunger(), 0, std::max(degree, 0)));

    // Cleared before the lookup, so that if no model is found this does not still point at the
    // customer on its way out, whose departure lasts longer than kNextDelay.
    customer = nullptr;
    const std::string path = CustomerPath(AreaManager::single().CurrentArea, customerConfig->id);
    const eng::Template* model = eng::Templates::Find(path);
    if (!model) {
        eng::Log::Warning(fmt::format("顾客模型不存在：{}", path));
        return;
    }
    eng::GameObject* go = eng::Instantiate(*model, customerParent.Get());
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    customer = go->GetComponent<Customer>();
    if (!customer) {
        eng::Log::Warning(fmt::format("顾客模型没有顾客组件：{}", path));
        return;
    }
    // Has to be set before the arrival calls below, which read it for the label and to decide
    // whether the bar shows.
    customer->customerConfig = customerConfig;
    if (customer->info) customer->info->SetActive(infoShown_);
    if (isNew) {
        PlaySound("Bell");
        customer->OnCome();
    } else {
        customer->AppearImmediately();
    }
    // Comes after the arrival calls because they write the full degree on the label; this puts the
    // remaining hunger there.
    customer->RefreshProgree(static_cast<float>(data.CustHunger()));
    if (GameStatus* status = GameStatus::Instance()) status->needHelp = customerConfig->type == 2;
    if (MainView* main = MainView::Instance()) main->JustSetFeedIcon();
}

void CustomerManager::GetRandomCustomer() {
    ConfigInit* config = ConfigInit::Instance();
    if (!config) return;
    GameData& data = GameData::Single();
    const int max = config->MaxCustomerSort();
    // When the last customer was the newest one unlocked, one more is unlocked, up to the highest
    // sort id. A fresh record with both values at 0 gets 1 here. The filter below reads the raised
    // limit, so the newcomer can be drawn at once.
    if (data.CustId() >= data.CustMax()) {
        data.SetCustMax(std::clamp(data.CustMax() + 1, 1, std::max(max, 1)));
        eng::Log::Info("解锁新顾客");
    }
    std::vector<ConfigPtr<ICustomerConfig>> candidates;
    int sum = 0;
    for (const auto& record : config->GetCustomerConfigDataList()) {
        if (record->sortId == data.CustId() || record->sortId > data.CustMax()) continue;
        candidates.push_back(record);
        sum += record->weight;
    }
    const int r = sum > 0 ? eng::Random::Shared().Range(0, sum) : 0;
    int running = 0;
    for (const auto& record : candidates) {
        // Each record owns a stretch of the sum as long as its weight. With weights 10, 30 and 60
        // and r = 35, the running total goes 10, 40 and stops at the second record.
        running += record->weight;
        if (running > r) {
            nowSortID = record->sortId;
            break;
        }
    }
    // If nobody was drawn, as when the only unlocked customer is the one leaving, the 0 that asked
    // for a new customer becomes 1 here.
    nowSortID = std::clamp(nowSortID, 1, std::max(max, 1));
    data.SetCustId(nowSortID);
    eng::Log::Info(fmt::format("随机顾客：{} 1-{}", nowSortID, data.CustMax()));
}

void CustomerManager::GetNextCustomer() {
    isBusy = true;
    if (customer) customer->OnLeave();
    GameData::Single().SetCustHunger(0);
    eng::DelayedCall(
        kNextDelay,
        [this] {
            // Asks CreateCustomer for a new draw. The player data still holds the sort id of the
            // one leaving, which is how the draw passes it over.
            nowSortID = 0;
            CreateCustomer();
            // Without a model nothing would ever clear the flag the departure set.
            if (!customer) isBusy = false;
        },
        false, this);
}

bool CustomerManager::HasModel() const {
    if (customer && customerConfig) return true;
    eng::Log::Warning("没有顾客，无法喂食");
    return false;
}

void CustomerManager::ClickFeed() {
    if (isBusy) {
        ShowBusyTip();
        return;
    }
    GameData& data = GameData::Single();
    if (data.FishMeatCount() == 0) {
        ShowTip(LocalInit::Get("nomeat"));
        return;
    }
    // Checked before any meat is taken, so a missing customer costs the player nothing.
    if (!HasModel()) return;
    isBusy = true;
    const FishData meat = GetClosestMeat(data.CustHunger());
    data.RemoveMeat(meat);
    // A hunger of 300 fed 120 leaves 180; fed 500 it leaves 0, and the surplus is lost with the
    // piece.
    data.SetCustHunger(std::clamp(data.CustHunger() - meat.value, 0, std::max(customerConfig->degree, 0)));
    eng::Log::Info(fmt::format("喂食{}/{}", meat.value, data.CustHunger()));
    PlaySound("Meat");
    Throw(LoadFood(meat), [this] { AfterBite(GameData::Single().CustHunger() <= 0); });
}

void CustomerManager::ClickFeedWithAd() {
    eng::Log::Info("ClickFeedWithAd");
    if (isBusy) {
        ShowBusyTip();
        return;
    }
    if (GameData::Single().FishMeatCount() == 0) {
        ShowTip(LocalInit::Get("nomeat"));
        return;
    }
    eng::Ref<CustomerManager> self(this);
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self] {
            if (self) self->FeedWithAd();
        },
        nullptr, RewardAdPoint::一键喂饱);
}

void CustomerManager::FeedWithAd() {
    GameData& data = GameData::Single();
    // A late second report, or the meat gone meanwhile, feeds nothing.
    if (isBusy || data.FishMeatCount() == 0 || !HasModel()) return;
    isBusy = true;
    // The whole meal costs one piece, the first in the list, whatever its value.
    data.RemoveMeat(data.FishMeats().front());
    data.SetCustHunger(0);
    PlaySound("Meat");
    const eng::Template* food = eng::Templates::Find("prefab/other/food_5");
    Throw(food ? eng::Instantiate(*food, WorldOf(startFeed)) : nullptr, [this] { AfterBite(true); });
}

// Takes over the food object and destroys it on landing. Null food is allowed: the bite then comes
// after the same 0.6 s without a flight. `arrived` runs 0.4 s after the bite, and isBusy stays set
// until then because only that step moves the chain on.
void CustomerManager::Throw(eng::GameObject* food, std::function<void()> arrived) {
    auto land = [this, arrived = std::move(arrived)](eng::GameObject* f) {
        if (f) eng::Destroy(f);
        if (customer) {
            customer->GetFood();
            customer->RefreshProgree(static_cast<float>(GameData::Single().CustHunger()));
        }
        eng::DelayedCall(kAfterEat, arrived, false, this);
    };
    if (!food) {
        eng::DelayedCall(
            kFlySeconds, [land] { land(nullptr); }, false, this);
        return;
    }
    food->transform().SetPosition(WorldOf(startFeed));
    eng::Ref<eng::GameObject> ref(food);
    eng::Tweens::Path(food->transform(), Arc(WorldOf(startFeed), FeedPoint()), kFlySeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([ref, land] { land(ref.Get()); });
}

// A paying bite keeps isBusy set and hands over to GetMoney. Otherwise the player may feed again
// and the eaten meat is saved; the same happens if the customer's record is missing.
void CustomerManager::AfterBite(bool pay) {
    if (pay && customerConfig) {
        GetMoney(customerConfig->cash);
        return;
    }
    isBusy = false;
    GameData::Single().SaveData();
}

// Leaves isBusy clear while the cleaning screen is open, since HelpBack refuses to pay when it is
// set.
void CustomerManager::ClickHelp() {
    if (isBusy) {
        ShowBusyTip();
        return;
    }
    if (!openHelp) {
        eng::Log::Warning("帮助界面不存在");
        return;
    }
    if (MainView* main = MainView::Instance()) main->Hide();
    openHelp();
}

void CustomerManager::HelpBack(float ratio) {
    eng::Log::Info(fmt::format("帮助比例：{}", ratio));
    // A second report of the same cleaning would pay the customer twice.
    if (isBusy) {
        eng::Log::Warning("顾客正忙，帮助结果不再结算");
        return;
    }
    const float cash = customerConfig ? static_cast<float>(customerConfig->cash) : 0.0f;
    // In the default rounding mode a half goes to the even number: 150 * 0.75 = 112.5 pays 112. A
    // result of 0 still goes through GetMoney, so the customer leaves.
    const int num = static_cast<int>(std::nearbyint(cash * ratio));
    eng::Log::Info(fmt::format("帮助奖励：{}", num));
    GetMoney(num);
}

void CustomerManager::GetMoney(int num) {
    isBusy = true;
    PlaySound("Money_1");
    const int lin = customerConfig ? customerConfig->lin : 0;
    auto pay = [this, num, lin](eng::GameObject* coin) {
        if (coin) eng::Destroy(coin);
        eng::Ref<CustomerManager> self(this);
        // The next customer is sent for only when the window calls back; the Ref covers a manager
        // destroyed while it is open.
        CoinRewardView::Open(num, lin, [self] {
            if (self) self->GetNextCustomer();
        });
    };
    const eng::Template* coinTemplate = moneyPrefab.empty() ? nullptr : eng::Templates::Find(moneyPrefab);
    // Without a coin model the window still opens after the same flight time, so the chain does
    // not stop here.
    if (!coinTemplate) {
        eng::DelayedCall(
            kFlySeconds, [pay] { pay(nullptr); }, false, this);
        return;
    }
    eng::GameObject* coin = eng::Instantiate(*coinTemplate, FeedPoint());
    eng::Ref<eng::GameObject> ref(coin);
    eng::Tweens::Path(coin->transform(), Arc(FeedPoint(), WorldOf(startFeed)), kFlySeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([ref, pay] { pay(ref.Get()); });
}

FishData CustomerManager::GetClosestMeat(int target) const {
    const auto& meats = GameData::Single().FishMeats();
    FishData best = meats.front();
    for (const FishData& meat : meats)
        if (std::abs(meat.value - target) < std::abs(best.value - target)) best = meat;
    eng::Log::Info(fmt::format("最接近的肉类：{} {}", best.id, best.value));
    return best;
}

eng::GameObject* CustomerManager::LoadFood(const FishData& meat) {
    const std::string path = FoodPath(meat);
    const eng::Template* food = eng::Templates::Find(path);
    if (!food) {
        eng::Log::Warning(fmt::format("食物模型不存在：{}", path));
        return nullptr;
    }
    return eng::Instantiate(*food, WorldOf(startFeed));
}

void CustomerManager::ShowBusyTip() {
    ShowTip(LocalInit::Get("enjoyingfood"), kBusyTipOffset);
}

eng::Vec3 CustomerManager::FeedPoint() const {
    if (customer && customer->feedPos) return customer->feedPos->transform().position();
    return WorldOf(customerParent);
}

void CustomerManager::ShowCustomerInfo(bool show) {
    // Kept for CreateCustomer, which applies it to later models. It switches the whole canvas,
    // apart from the label and bar that Customer shows and hides inside it.
    infoShown_ = show;
    if (customer && customer->info) customer->info->SetActive(show);
}
