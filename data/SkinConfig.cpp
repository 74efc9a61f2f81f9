/*
 * Reads the shared cells 0 to 5, hence the MinCells of 6.
 */
#include "data/SkinConfig.h"

void SkinConfig::ReadCells(const ConfigRow& row) {
    id = row.Int(0);
    unlockType = row.Int(1);
    condition = row.Int(2);
    area = row.Int(3);
    buff = row.Float(4);
    conditionDesc = row.Text(5);
}
