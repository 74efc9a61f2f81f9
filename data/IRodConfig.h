#pragma once
// One rod level (table "RodConfig"): how fast and how far the hook goes.
#include <string>

#include "data/ConfigRow.h"
#include "data/GearConfig.h"

class IRodConfig : public GearConfig {
public:
    static constexpr int MinCells = 6;
    static IRodConfig FromRow(const ConfigRow& row);

    int time = 0;     // seconds a full descent takes at this speed (shown, not enforced)
    float speed = 0;  // line speed; the hook sinks 0.8 x speed world units a second
    int length = 0;   // line length in metres after the sinker point

    int Progress() const override;
    std::string NameKey() const override;
    std::string IconPath() const override;
    std::string DescKey() const override;
    std::string DescValue() const override;
};
