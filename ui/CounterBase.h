#pragma once
// What every on-screen count shares: a change pops the label (from kPopFrom back to 1) and counts the
// number to its new value in 0.5 s of real time instead of jumping, and while icons fly to it
// (CounterFlight) it holds its old number and counts up a share of the gain as each lands.
// Counters of a money type (coins, bait, fish, meat) can be found by type while shown.
#include <memory>
#include <vector>

#include "data/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class CounterBase : public eng::Component {
public:
    static constexpr float kCountSeconds = 0.5f;
    // A gentle pop: a counter caught mid-count still reads at the size of its neighbours.
    static constexpr float kPopFrom = 0.85f;

    int number = -1;          // the value shown; below 0 before the first showing
    float landingAt = 0.16f;  // where icons land, a share of the counter's width from its left
    std::shared_ptr<eng::Sprite> flightIcon;  // what flies to it; null: the caller's or its type's picture

    void OnEnable() override;
    void OnDisable() override;

    // The value the counter heads for.
    virtual int Target() const = 0;
    // The money type it counts, if any.
    virtual bool Counts(GameConfig::MoneyType) const { return false; }
    // The shown counter of `type` (its object active, with a label), or null.
    static CounterBase* Shown(GameConfig::MoneyType type);
    // The shown counter of kind `T` (its object active, with a label), or null.
    template <class T>
    static T* ShownOf() {
        for (CounterBase* item : shown_)
            if (auto* found = dynamic_cast<T*>(item); found && item->Label()) return found;
        return nullptr;
    }

    // `landings` icons are on their way: show `from` until they land; each Land() counts a share
    // of the way to the value, the last one all of it.
    void Hold(int from, int landings);
    void Land();
    bool held() const { return landings_ > 0; }

protected:
    virtual eng::Text* Label() const = 0;
    virtual void Write(int value) = 0;
    // After the last landing, before counting to the value; true when it wrote the value itself.
    virtual bool LandedAll() { return false; }
    // An icon landed and the count heads up by `gained`.
    virtual void Landed(int /*gained*/) {}
    // Pops the label and counts from `from` to `to`; `number` becomes `to`.
    void CountTo(int from, int to);
    void StopCount() { count_.Kill(); }

private:
    int landings_ = 0, landed_ = 0, heldFrom_ = 0;
    eng::TweenHandle count_;
    static inline std::vector<CounterBase*> shown_;
};
