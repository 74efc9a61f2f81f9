/*
 * Shows one player value and follows refresh_money while enabled. Refresh compares the target with
 * the shown number and starts a count, unless flying icons hold the counter, in which case their
 * landings move it. Unlimited bait replaces the number with a word.
 */
#include "ui/MoneyItem.h"

#include <fmt/format.h>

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
    // The shown counter of a type may be of another class, such as MoneyItemMax; the cast then
    // gives null.
    return dynamic_cast<MoneyItem*>(CounterBase::Shown(type));
}

void MoneyItem::OnEnable() {
    CounterBase::OnEnable();
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    // Picks up changes made while the counter was disabled and not listening.
    Refresh();
}

void MoneyItem::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    CounterBase::OnDisable();
}

bool MoneyItem::LandedAll() {
    if (mType != GameConfig::MoneyType::Bait || !GameData::Single().IsBaitUnlimited) return false;
    // Landings must not leave a number where the unlimited text belongs, so Refresh puts the text
    // back.
    Refresh();
    return true;
}

void MoneyItem::Write(int value) {
    if (!numLabel) return;
    numLabel->SetText(useformat ? Common::single().FormatMoney(value) : fmt::format("{0}", value));
}

void MoneyItem::Refresh() {
    // Nothing is shown without a label, so nothing counts as shown.
    if (!numLabel) return;
    if (mType == GameConfig::MoneyType::Bait && GameData::Single().IsBaitUnlimited) {
        StopCount();
        number = -1;  // counts again from wherever once the day is over
        numLabel->SetText(LocalInit::Get("unlimited"));
        return;
    }
    const int target = Target(mType);
    if (held()) return;  // the landings count it up
    if (target == number) return;
    // A negative number means none is shown yet, so the count starts from 0 instead of -1.
    CountTo(number < 0 ? 0 : number, target);
}
