#pragma once
// A link of the GSL chain: it does not swim; 0.1 s after it is made it moves to its fixed place
// and, when `updown` is set, bobs there.
#include "fishing/FishBase.h"

class FishGSL : public FishBase {
public:
    static constexpr float kSettleDelay = 0.1f;

    float posX = 0;
    float posY = 0;
    bool updown = true;
    float updownSpeed = 1;  // bobbing height, world units

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool settled_ = false;
};
