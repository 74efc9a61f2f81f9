#pragma once
// Turns its object steadily on real time (the busy overlay's ring keeps turning while the game
// is paused).
#include "engine/core/Object.h"

class Spinner : public eng::Component {
public:
    float degreesPerSecond = -300;  // negative: clockwise

    void Update() override;
};
