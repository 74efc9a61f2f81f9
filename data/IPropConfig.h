#pragma once
// One prop (table "PropConfig"): 101 coins, 102 bait.
#include <string>

#include "data/ConfigRow.h"

class IPropConfig {
public:
    static constexpr int MinCells = 2;
    static IPropConfig FromRow(const ConfigRow& row);
    int Key() const { return id; }

    int id = 0;
    std::string name;  // localisation key and icon name

    // The localised name, and the icon's resource path "Image/prop/" + name.
    std::string PropName() const;
    std::string IconPath() const { return "Image/prop/" + name; }
};
