/*
 * Builds a customer from cells 0 to 10 by position, so the table's column order must match these
 * indices.
 */
#include "data/ICustomerConfig.h"

ICustomerConfig ICustomerConfig::FromRow(const ConfigRow& row) {
    ICustomerConfig c;
    c.id = row.Int(0);
    c.sortId = row.Int(1);
    c.type = row.Head(2);
    c.name = row.Text(3);
    c.degree = row.Int(4);
    c.cash = row.Int(5);
    c.like = row.Head(6);
    c.likeRatio = row.Float(7);
    c.weight = row.Int(8);
    c.endurance = row.Int(9);
    c.lin = row.Int(10);
    return c;
}
