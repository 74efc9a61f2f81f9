#pragma once
// An on-screen counter of coins, bait, fish or meat. While shown it follows "refresh_money": a
// change pops the label and counts the number up or down (CounterBase). Bait reads "Unlimited"
// (localised) on an unlimited-bait day.
#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/CounterBase.h"

class MoneyItem : public CounterBase {
public:
    GameConfig::MoneyType mType = GameConfig::MoneyType::Money;
    eng::Ref<eng::Text> numLabel;
    bool useformat = false;  // the short money form ("1.2K") instead of the whole number

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // The value the counter heads for, by `mType`.
    static int Target(GameConfig::MoneyType type);
    int Target() const override { return Target(mType); }
    bool Counts(GameConfig::MoneyType type) const override { return type == mType; }
    // The shown counter of `type` (its object active), or null.
    static MoneyItem* Shown(GameConfig::MoneyType type);

protected:
    eng::Text* Label() const override { return numLabel.Get(); }
    void Write(int value) override;
    bool LandedAll() override;
};
