#pragma once
// One knife level (table "KnifeConfig"): how fast it may move and how hard it scrapes.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class IKnifeConfig : public GearConfig {
public:
    static constexpr int MinCells = 5;
    static IKnifeConfig FromRow(const ConfigRow& row);

    int speed = 0;   // pointer speed (pixels a second) above which a stroke may crack a scale
    int damage = 0;  // durability taken from a scale tile per touch

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
    // The damage changes every few levels; the speed a stroke may reach changes with every level.
    std::string ExtraDesc() const override;
};
