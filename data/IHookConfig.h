#pragma once
// One hook level (table "HookConfig"): health taken from a fish per hit.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class IHookConfig : public GearConfig {
public:
    static constexpr int MinCells = 4;
    static IHookConfig FromRow(const ConfigRow& row);

    int damage = 0;

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
};
