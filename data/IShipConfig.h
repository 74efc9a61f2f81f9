#pragma once
// One player ship skin (table "ShipConfig", shared by all areas).
#include <string>

#include "data/ConfigRow.h"

class IShipConfig {
public:
    static constexpr int MinCells = 6;
    static IShipConfig FromRow(const ConfigRow& row);
    int Key() const { return id; }

    int id = 0;
    int unlockType = 0;         // a GameConfig::SkinUnlockConfig value; any other value is free
    int condition = 0;          // depth in metres for a depth unlock
    int area = 0;               // sea area in which that depth counts
    float buff = 0;             // coin bonus as a fraction (0.1 is ten per cent)
    std::string conditionDesc;  // hint while locked, condition in {0}

    // Localisation key of the name, "ship_{id}", and the localised name.
    std::string NameKey() const;
    std::string Name() const;
};
