#pragma once
// Lightning: after 1 s, every 1 to 3 s each hidden bolt has a 30 % chance to flash. Hiding a bolt
// again is the bolt's own play-once animation.
#include <vector>

#include "engine/time/Routine.h"

class LeiDianCtr : public eng::Component {
public:
    static constexpr int kChance = 30;  // of 100

    std::vector<eng::Ref<eng::GameObject>> leidians;

    void Start() override;

private:
    eng::Routine Flash();
};
