/*
 * Holds a chain link at a set place instead of letting it swim; LateUpdate waits for the delayed
 * call made in Start, so the random place given by FishManager::CreateFish stands until then.
 */
#include "fishing/FishGSL.h"

#include <cmath>

#include "engine/core/World.h"

void FishGSL::Awake() {
    inited = true;
}

void FishGSL::Start() {
    eng::Ref<FishGSL> self(this);
    eng::DelayedCall(
        kSettleDelay,
        [self] {
            if (!self) return;
            self->transform().SetLocalPosition({self->posX, self->posY, 0});
            self->settled_ = true;
        },
        false, this);
}

void FishGSL::LateUpdate() {
    if (!settled_ || !updown) return;
    transform().SetLocalPosition({posX, posY + std::sin(eng::Time::time()) * updownSpeed, 0});
}
