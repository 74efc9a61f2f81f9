/*
 * Fills the three cells shared by gear tables; the caller names the price cell.
 */
#include "data/GearConfig.h"

void GearConfig::ReadCommon(const ConfigRow& row, int priceCell) {
    level = row.Int(0);
    id = row.Int(1);
    price = row.Int(priceCell);
}
