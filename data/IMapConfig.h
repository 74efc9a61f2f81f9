#pragma once
// One sea area on the sea map (table "MapConfig", shared by all areas).
#include <string>

#include "data/ConfigRow.h"

class IMapConfig {
public:
    static constexpr int MinCells = 5;
    static IMapConfig FromRow(const ConfigRow& row);
    int Key() const { return index; }

    int index = 0;      // area index; played in scene "FishingBoats_{index}"
    int lockType = 0;   // 0: open from the first start
    int uniteMap = 0;   // area whose record depth opens this one
    int condition = 0;  // that record depth, metres
    std::string name;   // shown on the sea map
};
