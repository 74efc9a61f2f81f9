#pragma once
// Steps the wave strips sideways: every `speed` seconds each strip moves `speed` world units
// along its local x. A strip that has moved a whole `wrap` (the width of its repeating picture)
// is put back by that much, which looks the same, so the waves never drift off the screen.
#include <vector>

#include "engine/core/Object.h"

class WaveAnim : public eng::Component {
public:
    // Scene content.
    float speed = 0;  // step length in world units and interval in seconds; 0 stops the waves
    std::vector<eng::Ref<eng::GameObject>> items;
    float wrap = 0;  // world units; 0 never puts a strip back

    float _speed = 0;
    int len = 0;

    void LateUpdate() override;

private:
    std::vector<float> startX_;
};
