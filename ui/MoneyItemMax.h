#pragma once
// A counter with a maximum, "{0}/{1}": the bag (fish against the bag capacity) or the meat store.
// Counts like MoneyItem when either number changes, and takes flying icons the same way.
#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/CounterBase.h"

class MoneyItemMax : public CounterBase {
public:
    int maxCount = -1;
    GameConfig::MoneyType mType = GameConfig::MoneyType::FishCount;
    eng::Ref<eng::Text> numLabel;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    int Target() const override;
    bool Counts(GameConfig::MoneyType type) const override { return type == mType; }
    // The bag capacity for meat and fish counts, 0 for money and bait.
    static int MaxFor(GameConfig::MoneyType type);

protected:
    eng::Text* Label() const override { return numLabel.Get(); }
    void Write(int value) override;
};
