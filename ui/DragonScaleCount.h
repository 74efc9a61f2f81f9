#pragma once
// The dragon scales held, on the pill beside the Dragon Gate button: it shows the count as it is,
// except while scales fly to it (CounterFlight), when it holds the old number and counts up.
#include "engine/ui/Text.h"
#include "ui/CounterBase.h"

class DragonScaleCount : public CounterBase {
public:
    eng::Ref<eng::Text> label;

    int Target() const override;
    // Writes the held count at once, unless icons are on their way or it is counting to it.
    void Refresh();

protected:
    eng::Text* Label() const override { return label.Get(); }
    void Write(int value) override;
};
