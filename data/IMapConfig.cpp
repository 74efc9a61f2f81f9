/*
 * Builds a sea area record from cells 0 to 4 by position.
 */
#include "data/IMapConfig.h"

IMapConfig IMapConfig::FromRow(const ConfigRow& row) {
    IMapConfig m;
    m.index = row.Int(0);
    m.lockType = row.Int(1);
    m.uniteMap = row.Int(2);
    m.condition = row.Int(3);
    m.name = row.Text(4);
    return m;
}
