#pragma once
// The row of rarity stars on a line of the catch result (and album entries).
#include <vector>

#include "engine/core/Object.h"

class Stars : public eng::Component {
public:
    // The star objects in order; each may carry a GrayscaleController for the locked look.
    std::vector<eng::Ref<eng::GameObject>> stars;

    // Shows the first `count` stars; all drawn grey when `locked`.
    void SetStar(int count, bool locked);
};
