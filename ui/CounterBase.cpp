/*
 * Keeps the list of shown counters and drives the number each one displays. Hold freezes the
 * number while icons fly, each Land moves it a share closer to Target, and CountTo runs the tween
 * that writes the steps. A Land with no Hold pending does nothing.
 */
#include "ui/CounterBase.h"

#include <algorithm>
#include <cmath>

CounterBase* CounterBase::Shown(GameConfig::MoneyType type) {
    for (CounterBase* item : shown_)
        if (item->Counts(type) && item->Label()) return item;
    return nullptr;
}

void CounterBase::OnEnable() {
    shown_.push_back(this);
}

void CounterBase::OnDisable() {
    std::erase(shown_, this);
    count_.Kill();
    // Icons still in the air land nowhere: the counter shows its value when it shows again.
    landings_ = landed_ = 0;
}

void CounterBase::Hold(int from, int landings) {
    if (landings <= 0) return;
    count_.Kill();
    // A second flight before the first landed counts on from what the first had shown.
    if (landings_ == 0) heldFrom_ = number = from;
    landings_ += landings;
    Write(number);
}

void CounterBase::Land() {
    if (landings_ == 0) return;
    ++landed_;
    const int target = Target();
    int to = target;
    if (landed_ < landings_) {
        // Shares are measured from heldFrom_, not from number, so rounding does not pile up: held
        // at 10 with target 20 and three landings, the stops are 13, 17 and 20.
        const double share = static_cast<double>(landed_) / landings_;
        to = heldFrom_ + static_cast<int>(std::lround((target - heldFrom_) * share));
    } else {
        landings_ = landed_ = 0;
        if (LandedAll()) return;
    }
    Landed(to - number);
    CountTo(number, to);
}

void CounterBase::CountTo(int from, int to) {
    count_.Kill();
    // number takes the end value at once and only the label lags, so a count cut short by the next
    // Land continues from there.
    number = to;
    eng::Text* text = Label();
    if (!text) return;
    eng::Transform& label = text->transform();
    eng::Tweens::Kill(&label);
    label.SetLocalScale({kPopFrom, kPopFrom, 1});
    eng::Tweens::Scale(label, 1.0f, kCountSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    eng::Ref<CounterBase> self(this);
    Write(from);
    count_ = eng::Tweens::Number(static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                                 [self](float v) {
                                     if (self) self->Write(static_cast<int>(std::lround(v)));
                                 })
                 .SetUpdate(true)
                 .SetTarget(this);
}
