#pragma once
// The columns a role skin and a ship skin share (tables "RoleConfig" and "ShipConfig").
#include <string>

#include "data/ConfigRow.h"

class SkinConfig {
public:
    static constexpr int MinCells = 6;
    int Key() const { return id; }

    int id = 0;
    int unlockType = 0;         // a GameConfig::SkinUnlockConfig value; any other value is free
    int condition = 0;          // depth in metres for a depth unlock
    int area = 0;               // sea area in which that depth counts
    float buff = 0;             // coin bonus as a fraction (0.1 is ten per cent)
    std::string conditionDesc;  // hint while locked, condition in {0}

protected:
    void ReadCells(const ConfigRow& row);
};
