/*
 * Shows one GameData figure and counts up or down to it when it changes. While enabled it listens
 * for refresh_money; Refresh compares Target with number, the value last aimed at, and starts a
 * tween whose steps are written by Write. count_ holds that tween so that it can be stopped.
 */
#include "processing/MoneyItem.h"

#include <fmt/format.h>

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

void MoneyItem::OnEnable() {
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    // Catches up at once, since changes made while disabled were not heard.
    Refresh();
}

void MoneyItem::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &MoneyItem::Refresh);
    count_.Kill();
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
    // An event that leaves this figure unchanged must not restart the animation.
    if (target == number) return;
    count_.Kill();
    // From 80 to 120 it counts up from 80; a negative number means nothing usable was shown, so it
    // starts at 0.
    const int from = number < 0 ? 0 : number;
    number = target;
    eng::Transform& label = numLabel->transform();
    // Stops an earlier pop still running, which would otherwise fight over the scale.
    eng::Tweens::Kill(&label);
    label.SetLocalScale({0.5f, 0.5f, 1});
    eng::Tweens::Scale(label, 1.0f, kCountSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    eng::Ref<MoneyItem> self(this);
    Write(from);
    count_ = eng::Tweens::Number(static_cast<float>(from), static_cast<float>(target), kCountSeconds,
                                 [self](float v) {
                                     // Rounds instead of truncating: 99.6 shows as 100, not 99.
                                     if (self) self->Write(static_cast<int>(std::lround(v)));
                                 })
                 .SetUpdate(true)
                 .SetTarget(this);
}
