#pragma once
// The rod on the boat shows the rod level the player holds: its colour steps up every few levels
// (plain wood, bamboo, blue glass fibre, dark carbon, gold) and follows a bought level at once.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class LineRenderer;
}

class RodLook : public eng::Component {
public:
    static constexpr int kLevelsPerBand = 8;
    static constexpr int kBands = 5;

    struct Colours {
        eng::Color butt, tip;
    };
    // The band of a rod level, 0 … kBands - 1 (levels below 1 count as 1).
    static int BandOf(int level);
    static Colours ColoursOf(int band);

    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    int band() const { return band_; }

private:
    int band_ = -1;
};
