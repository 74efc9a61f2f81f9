/*
 * Reads a prop's id and name from cells 0 and 1, localising the name on demand.
 */
#include "data/IPropConfig.h"

#include "base/LocalInit.h"

IPropConfig IPropConfig::FromRow(const ConfigRow& row) {
    IPropConfig p;
    p.id = row.Int(0);
    p.name = row.Text(1);
    return p;
}

std::string IPropConfig::PropName() const {
    return LocalInit::Get(name);
}
