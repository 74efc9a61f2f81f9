#pragma once
// What every gear level has: its level (the key), model id and price, and the table's top level.
#include <algorithm>
#include <cstdint>

#include "data/ConfigRow.h"
#include "data/IShopViewData.h"

class GearConfig : public IShopViewData {
public:
    int level = 0;
    int id = 0;
    int price = 0;
    // Highest level of the table this record was loaded with; set once the table is complete.
    int maxLevel = 0;

    int Key() const { return level; }
    int Id() const override { return id; }
    int Price() const override { return price; }
    int Level() const override { return level; }
    bool IsMaxLevel() const override { return level >= maxLevel; }

protected:
    // Cells 0 and 1 are level and model id; the price cell differs by table.
    void ReadCommon(const ConfigRow& row, int priceCell);
    // The model id steps up every five levels, so levels 5(id-1)+1 .. 5id fill pips 1..5. A table
    // whose level and id disagree still gives 1..5 (in 64 bits: the cells may be any int).
    int ProgressInModel() const {
        return static_cast<int>(std::clamp<int64_t>(int64_t{level} - 5 * int64_t{id} + 5, 1, 5));
    }
    int ProgressMod5() const { return level % 5 == 0 ? 5 : level % 5; }
};
