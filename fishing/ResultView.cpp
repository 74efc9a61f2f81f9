/*
 * Lists one cast's catch as a coroutine and books its worth. Show restarts Init, which reads the
 * catch from FishingLogic, adds lines through MakeLine, sums the debris into totalReward and has
 * the chest scales booked at once. Showing btnOK is the last step and marks the list complete;
 * only then does ClickClose pay totalReward, fly the scales and hide the screen.
 */
#include "fishing/ResultView.h"

#include <fmt/format.h>

#include <utility>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "fishing/FishingLogic.h"
#include "fishing/Tourist.h"
#include "ui/CounterFlight.h"
#include "ui/DragonScaleCount.h"
#include "sdk/ads/AdDisplayManager.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Null when the config tables are not up or hold no such id, so callers test the result before
// using it.
ConfigPtr<IFishConfig> FishRecord(int id) {
    ConfigInit* config = ConfigInit::Instance();
    return config ? config->GetFishConfigData(id) : nullptr;
}

}  // namespace

int ResultView::WithBonus(int value) {
    const Buff& buff = GameData::Single().Buff();
    // Whole per cents in whole numbers: 1.15 × 20 is 23, not the 22 a binary fraction would give.
    const int64_t percent = 100 + static_cast<int64_t>(buff.roleBf) + buff.shipBf;
    // percent is 64 bits wide, so the product of a large value does not overflow before the
    // division brings it down.
    return static_cast<int>(percent * value / 100);
}

void ResultView::Awake() {
    RegisterInstance();
}

void ResultView::OnDestroy() {
    UnregisterInstance();
}

void ResultView::Show() {
    eng::Log::Info("结算");
    if (item) item->gameObject()->SetActive(false);
    ShowWithoutAnim();
    // An earlier listing still in one of its waits would go on adding lines and rewards beside the
    // new one.
    if (listing_) StopCoroutine(listing_);
    listing_ = StartCoroutine(Init());
    AdDisplayManager::ShowLongCustomAd(true);
}

void ResultView::ClickClose() {
    // The close button only shows once the list is complete; a close before that would lose
    // the rest of the listing.
    if (!IsComplete()) return;
    // Both flights take their start points from this screen, the button and the chest line, so
    // they are launched before Hide. The unlock check comes last, when the money is booked and the
    // screen is gone.
    Calculate();
    FlyChestScales();
    Hide();
    if (checkUnlock) checkUnlock();
}

void ResultView::Hide() {
    HideWithoutAnim();
    AdDisplayManager::ShowLongCustomAd(false);
    AdDisplayManager::ShowMainCustomAd(true);
}

void ResultView::Calculate() {
    const int money = WithBonus(totalReward);
    if (btnOK) CounterFlight::Fly(GameConfig::MoneyType::Money, CounterFlight::CentreOf(*btnOK), money);
    GameData::Single().AddMoney(money);
    // Booked once: the reward of this result is spent.
    totalReward = 0;
    // Stored at once: a restart before the next cast must not take the coins back.
    if (money != 0) GameData::Single().SaveData();
}

void ResultView::CalculateDragonScaleChest() {
    FishingLogic* logic = FishingLogic::Instance();
    const int area = AreaManager::single().CurrentArea;
    if (!logic || logic->otherItems.empty() || area == 0) return;
    auto picture = ResourceManager::Single().LoadSprite(fmt::format(kChestPicture, area));
    ResultItem* line = MakeLine();
    int total = 0;
    for (const auto& chest : logic->otherItems) {
        if (!chest) continue;
        // Each item carries the lowest count of its range.
        ConfigPtr<IFishConfig> record = FishRecord(chest->id);
        // Two chests with lowest counts 2 and 3 and a worth of 10 each give 20 + 30 = 50 scales.
        if (record) total += chest->linMin * record->linWorth;
    }
    if (line) line->RefreshUI(picture, static_cast<int>(logic->otherItems.size()), total);
    chestLine_ = line ? line->gameObject() : nullptr;
    // Kept only for the flight at the close; the scales themselves are booked just below, whether
    // or not a line could be made.
    chestScales_ = total;
    GameData::Single().LongMen().cnob += total;
    EventManager::Single().InvokeEvent(EventKeys::refresh_money);
    if (total != 0) GameData::Single().SaveData();
}

void ResultView::FlyChestScales() {
    // Taking the amount out first means that a second call finds 0 and starts no flight.
    const int scales = std::exchange(chestScales_, 0);
    if (scales <= 0 || !chestLine_) return;
    if (DragonScaleCount* count = CounterBase::ShownOf<DragonScaleCount>())
        CounterFlight::FlyBooked(*count, CounterFlight::CentreOf(*chestLine_), scales);
}

bool ResultView::IsComplete() const {
    return IsOpen() && btnOK && btnOK->activeSelf();
}

eng::Routine ResultView::Init() {
    // Hidden before anything else, because IsComplete reads this button's state: a close is
    // refused until the end of the listing shows it again.
    SetActive(btnOK, false);
    ClearLines();
    if (fitToLines) fitToLines(0);
    totalReward = 0;
    chestScales_ = 0;
    chestLine_ = nullptr;

    FishingLogic* logic = FishingLogic::Instance();
    const int depth = logic ? static_cast<int>(logic->maxDepth) : 0;
    if (tMaxDepth)
        tMaxDepth->SetText(LocalInit::Get("maxdepth") + fmt::format(": <color=#F5D62E>{0}</color> m", depth));

    // The catch of this cast, read once: the listing outlives nothing but its own waits.
    std::map<int, int> fresh, known;
    bool chests = false;
    if (logic) {
        // These are copies, so the loop below can wait between lines without walking maps that
        // change in the meantime.
        fresh = logic->captureFishNew;
        known = logic->captureFish;
        chests = !logic->otherItems.empty();
    }
    if (fresh.empty() && known.empty() && !chests) {
        SetActive(panelNo, true);
        SetActive(panelGet, false);
        co_await eng::Seconds{kNothingSeconds};
        // An empty cast also ends by showing the button; totalReward is still 0, so its close pays
        // nothing.
        SetActive(btnOK, true);
        co_return;
    }

    if (logic && logic->tourist) logic->tourist->SetIndex(1);
    SetActive(panelNo, false);
    SetActive(panelGet, true);
    co_await eng::Seconds{kFirstLineSeconds};

    // New catches come first; within each group the map's order lists the ids from low to high.
    for (const auto* catches : {&fresh, &known}) {
        const bool isNew = catches == &fresh;
        for (const auto& [id, count] : *catches) {
            ConfigPtr<IFishConfig> record = FishRecord(id);
            if (!record) continue;  // the table lookup has logged the miss
            if (ResultItem* line = MakeLine()) line->RefreshUI(*record, count, isNew);
            // Only debris earns coins here, and without the bonus: three pieces worth 20 add 60,
            // and Calculate applies the per cents once to the sum.
            if (record->type == static_cast<int>(GameConfig::FishType::SeaFood))
                totalReward += count * record->cash;
            co_await eng::Seconds{kLineSeconds};
        }
    }
    CalculateDragonScaleChest();
    SetActive(btnOK, true);
}

// Puts a new line beside the hidden item, or under content when there is no item, and records it
// in objs, whose size drives fitToLines. The result is null when the template is missing or has no
// ResultItem; callers then skip the display but still count the worth.
ResultItem* ResultView::MakeLine() {
    const eng::Template* line = eng::Templates::Find(itemPrefab);
    if (!line) {
        eng::Log::Error("没有找到资源：" + itemPrefab);
        return nullptr;
    }
    eng::GameObject* parent = item ? item->gameObject()->parent() : content.Get();
    eng::GameObject* go = eng::Instantiate(*line, parent);
    go->SetActive(true);
    objs.emplace_back(go);
    if (fitToLines) fitToLines(static_cast<int>(objs.size()));
    return go->GetComponent<ResultItem>();
}

void ResultView::ClearLines() {
    // objs holds the lines made by MakeLine, not the hidden item, which stays to mark the place
    // for the next listing.
    for (auto& obj : objs)
        if (obj) eng::Destroy(obj.Get());
    objs.clear();
}
