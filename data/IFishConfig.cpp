/*
 * Turns a fish table row into a record by cell position and derives its icon path and display
 * name. Cell 20 is the highest one read, hence MinCells of 21.
 */
#include "data/IFishConfig.h"

#include <fmt/format.h>

#include "base/LocalInit.h"

IFishConfig IFishConfig::FromRow(const ConfigRow& row) {
    IFishConfig f;
    f.id = row.Int(0);
    f.type = row.Head(1);
    f.name = row.Text(2);
    f.rarity = row.Head(3);
    f.star = row.Int(4);
    f.hp = row.Int(5);
    f.scaleCount = row.Int(6);
    f.scaleDurability = row.Int(7);
    f.size = row.Float(8);
    f.icon = row.Text(9);
    f.minDepth = row.Int(10);
    f.maxDepth = row.Int(11);
    f.maxCount = row.Int(12);
    f.season = row.Head(13);
    f.cash = row.Int(14);
    f.appear = row.Float(15);
    // Cells 16 and 17 are designer notes.
    f.linMin = row.Int(18);
    f.linMax = row.Int(19);
    f.linWorth = row.Int(20);
    return f;
}

// Area 2, type 1 and icon "a" give "Image/fish/2/1/a".
std::string IFishConfig::IconPath(int area) const {
    return fmt::format("Image/fish/{0}/{1}/{2}", area, type, icon);
}

// Looked up on each call, since name holds only the key.
std::string IFishConfig::FishName() const {
    return LocalInit::Get(name);
}
