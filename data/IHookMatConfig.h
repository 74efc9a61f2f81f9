#pragma once
// One hook material level (table "HookMatConfig"): catches the hook holds in a cast.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class IHookMatConfig : public GearConfig {
public:
    static constexpr int MinCells = 4;
    static IHookMatConfig FromRow(const ConfigRow& row);

    int maxFishCount = 0;

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
};
