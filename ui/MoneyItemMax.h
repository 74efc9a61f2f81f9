#pragma once
// A counter with a maximum, "{0}/{1}": the bag (fish against the bag capacity) or the meat store.
// Counts like MoneyItem when either number changes.
#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class MoneyItemMax : public eng::Component {
public:
    int number = -1;
    int maxCount = -1;
    GameConfig::MoneyType mType = GameConfig::MoneyType::FishCount;
    eng::Ref<eng::Text> numLabel;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // The bag capacity for meat and fish counts, 0 for money and bait.
    static int MaxFor(GameConfig::MoneyType type);

private:
    void Write(int value, int max);
    eng::TweenHandle count_;
};
