#include "ui/MoneyItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/LocalInit.h"
#include "data/GameData.h"

int MoneyItem::Target(GameConfig::MoneyType type) {
    GameData& g = GameData::Single();
    switch (type) {
        case GameConfig::MoneyType::FishMeatCount:
            return g.FishMeatCount();
        case GameConfig::MoneyType::FishCount:
            return g.FishCount();
        case GameConfig::MoneyType::Money:
            return g.Money();
        case GameConfig::MoneyType::Bait:
            return g.Bait();
    }
    return 0;
}

MoneyItem* MoneyItem::Shown(GameConfig::MoneyType type) {
    for (MoneyItem* item : shown_)
        if (item->mType == type && item->numLabel) return item;
    return nullptr;
}

void MoneyItem::OnEnable() {
    shown_.push_back(this);
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    Refresh();
}

void MoneyItem::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    std::erase(shown_, this);
    count_.Kill();
    // Icons still in the air land nowhere: the counter shows its value when it shows again.
    landings_ = landed_ = 0;
}

void MoneyItem::Hold(int from, int landings) {
    if (landings <= 0) return;
    count_.Kill();
    // A second flight before the first landed counts on from what the first had shown.
    if (landings_ == 0) heldFrom_ = number = from;
    landings_ += landings;
    Write(number);
}

void MoneyItem::Land() {
    if (landings_ == 0) return;
    ++landed_;
    const int target = Target(mType);
    int to = target;
    if (landed_ < landings_) {
        const double share = static_cast<double>(landed_) / landings_;
        to = heldFrom_ + static_cast<int>(std::lround((target - heldFrom_) * share));
    } else {
        landings_ = landed_ = 0;
        if (mType == GameConfig::MoneyType::Bait && GameData::Single().IsBaitUnlimited) {
            Refresh();
            return;
        }
    }
    CountTo(number, to);
}

void MoneyItem::Write(int value) {
    if (!numLabel) return;
    numLabel->SetText(useformat ? Common::single().FormatMoney(value) : fmt::format("{0}", value));
}

void MoneyItem::Refresh() {
    // Nothing is shown without a label, so nothing counts as shown.
    if (!numLabel) return;
    if (mType == GameConfig::MoneyType::Bait && GameData::Single().IsBaitUnlimited) {
        count_.Kill();
        number = -1;  // counts again from wherever once the day is over
        numLabel->SetText(LocalInit::Get("unlimited"));
        return;
    }
    const int target = Target(mType);
    if (held()) return;  // the landings count it up
    if (target == number) return;
    CountTo(number < 0 ? 0 : number, target);
}

void MoneyItem::CountTo(int from, int target) {
    count_.Kill();
    number = target;
    eng::Transform& label = numLabel->transform();
    eng::Tweens::Kill(&label);
    label.SetLocalScale({0.5f, 0.5f, 1});
    eng::Tweens::Scale(label, 1.0f, kCountSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    eng::Ref<MoneyItem> self(this);
    Write(from);
    count_ = eng::Tweens::Number(static_cast<float>(from), static_cast<float>(target), kCountSeconds,
                                 [self](float v) {
                                     if (self) self->Write(static_cast<int>(std::lround(v)));
                                 })
                 .SetUpdate(true)
                 .SetTarget(this);
}
