#pragma once
// An on-screen counter of coins, bait, fish or meat. While shown it follows "refresh_money": a
// change pops the label (scale 0.5 back to 1) and counts the number up or down in 0.5 s of real
// time instead of jumping. Bait reads "Unlimited" (localised) on an unlimited-bait day.
#include "data/GameConfig.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

class MoneyItem : public eng::Component {
public:
    static constexpr float kCountSeconds = 0.5f;

    int number = -1;  // the value shown
    GameConfig::MoneyType mType = GameConfig::MoneyType::Money;
    eng::Ref<eng::Text> numLabel;
    bool useformat = false;  // the short money form ("1.2K") instead of the whole number

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // The value the counter heads for, by `mType`.
    static int Target(GameConfig::MoneyType type);

private:
    void Write(int value);
    eng::TweenHandle count_;
};
