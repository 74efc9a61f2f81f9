#pragma once
// Scene content for floating pieces of the interface: each time the object is shown it pops in
// (a scale from `fromScale` to 1 with a slight overshoot, on real time, so it plays while the
// game is paused); with `fadeOutAfter` set it fades its CanvasGroup out that many game seconds
// later (tips that are destroyed soon after).
#include "engine/core/Object.h"

class UiPop : public eng::Component {
public:
    float fromScale = 0.7f;
    float seconds = 0.2f;       // real seconds of the pop
    float fadeOutAfter = -1;    // game seconds; negative: never
    float fadeSeconds = 0.35f;  // game seconds of the fade

    void OnEnable() override;
};
