/*
 * Shows a value against its maximum and refreshes while enabled, counting to a new value unless a
 * flight holds the number. The maximum is not counted: Write reads it from `maxCount`, so it has
 * to be stored before anything is written.
 */
#include "ui/MoneyItemMax.h"

#include <fmt/format.h>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "ui/MoneyItem.h"

int MoneyItemMax::MaxFor(GameConfig::MoneyType type) {
    switch (type) {
        case GameConfig::MoneyType::FishMeatCount:
        case GameConfig::MoneyType::FishCount:
            return GameData::Single().MaxBagCapacity();
        default:
            return 0;
    }
}

int MoneyItemMax::Target() const {
    return MoneyItem::Target(mType);
}

void MoneyItemMax::OnEnable() {
    CounterBase::OnEnable();
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &MoneyItemMax::Refresh);
    Refresh();
}

void MoneyItemMax::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &MoneyItemMax::Refresh);
    CounterBase::OnDisable();
}

void MoneyItemMax::Write(int value) {
    if (numLabel) numLabel->SetText(fmt::format("{0}/{1}", value, maxCount));
}

void MoneyItemMax::Refresh() {
    // Nothing is shown without a label, so nothing counts as shown.
    if (!numLabel) return;
    const int target = Target();
    const int max = MaxFor(mType);
    if (held()) {
        // The landings count the number; a new maximum shows at once.
        if (max != maxCount) {
            maxCount = max;
            // Only the part after the slash changes: a held 12/30 becomes 12/40 when the capacity
            // grows to 40.
            Write(number);
        }
        return;
    }
    if (target == number && max == maxCount) return;
    // Stored before CountTo so that the numbers written during the count carry the new maximum. A
    // change of the maximum alone also passes through here.
    maxCount = max;
    CountTo(number < 0 ? 0 : number, target);
}
