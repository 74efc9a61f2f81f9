#pragma once
// One sinker level (table "SinkerConfig"): the fast drop at the start of a cast.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class ISinkerConfig : public GearConfig {
public:
    static constexpr int MinCells = 4;
    static ISinkerConfig FromRow(const ConfigRow& row);

    int depth = 0;  // metres the sinker carries the hook down

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
};
