#include "data/IPropConfig.h"

IPropConfig IPropConfig::FromRow(const ConfigRow& row) {
    IPropConfig p;
    p.id = row.Int(0);
    p.name = row.Text(1);
    return p;
}
