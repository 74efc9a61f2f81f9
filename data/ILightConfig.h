#pragma once
// One light level (table "LightConfig"): the clear circle around the hook in deep water.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class ILightConfig : public GearConfig {
public:
    static constexpr int MinCells = 4;
    static ILightConfig FromRow(const ConfigRow& row);

    float range = 0;  // radius in metres; divided by the light meter

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
};
