#include "ui/MoneyItemMax.h"

#include <fmt/format.h>

#include <cmath>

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

void MoneyItemMax::OnEnable() {
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &MoneyItemMax::Refresh);
    Refresh();
}

void MoneyItemMax::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &MoneyItemMax::Refresh);
    count_.Kill();
}

void MoneyItemMax::Write(int value, int max) {
    if (numLabel) numLabel->SetText(fmt::format("{0}/{1}", value, max));
}

void MoneyItemMax::Refresh() {
    // Nothing is shown without a label, so nothing counts as shown.
    if (!numLabel) return;
    const int target = MoneyItem::Target(mType);
    const int max = MaxFor(mType);
    if (target == number && max == maxCount) return;
    count_.Kill();
    const int from = number < 0 ? 0 : number;
    number = target;
    maxCount = max;
    eng::Transform& label = numLabel->transform();
    eng::Tweens::Kill(&label);
    label.SetLocalScale({0.5f, 0.5f, 1});
    eng::Tweens::Scale(label, 1.0f, MoneyItem::kCountSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    eng::Ref<MoneyItemMax> self(this);
    Write(from, max);
    count_ =
        eng::Tweens::Number(static_cast<float>(from), static_cast<float>(target), MoneyItem::kCountSeconds,
                            [self, max](float v) {
                                if (self) self->Write(static_cast<int>(std::lround(v)), max);
                            })
            .SetUpdate(true)
            .SetTarget(this);
}
