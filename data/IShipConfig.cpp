/*
 * Builds a ship skin through the shared ReadCells; its name is looked up under a key such as
 * "ship_2".
 */
#include "data/IShipConfig.h"

#include <fmt/format.h>

#include "base/LocalInit.h"

IShipConfig IShipConfig::FromRow(const ConfigRow& row) {
    IShipConfig s;
    s.ReadCells(row);
    return s;
}

std::string IShipConfig::NameKey() const {
    return fmt::format("ship_{0}", id);
}

std::string IShipConfig::Name() const {
    return LocalInit::Get(NameKey());
}
