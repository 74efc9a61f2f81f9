#pragma once
// An on-screen counter of coins, bait, fish or meat. While shown it follows "refresh_money": a
// change pops the label (scale 0.5 back to 1) and counts the number up or down in 0.5 s of real
// time instead of jumping. Bait reads "Unlimited" (localised) on an unlimited-bait day.
// While icons fly to it (CounterFlight) it holds its number and counts up a share as each lands.
#include <vector>

#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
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
    // The shown counter of `type` (its object active), or null.
    static MoneyItem* Shown(GameConfig::MoneyType type);

    // `landings` icons are on their way: show `from` until they land; each Land() counts a share
    // of the way to the value, the last one all of it.
    void Hold(int from, int landings);
    void Land();
    bool held() const { return landings_ > 0; }

private:
    void Write(int value);
    void CountTo(int from, int to);
    int landings_ = 0, landed_ = 0, heldFrom_ = 0;
    static inline std::vector<MoneyItem*> shown_;
    eng::TweenHandle count_;
};
