#include "data/IShipConfig.h"

#include <fmt/format.h>

#include "core/LocalInit.h"

IShipConfig IShipConfig::FromRow(const ConfigRow& row) {
    IShipConfig s;
    s.id = row.Int(0);
    s.unlockType = row.Int(1);
    s.condition = row.Int(2);
    s.area = row.Int(3);
    s.buff = row.Float(4);
    s.conditionDesc = row.Text(5);
    return s;
}

std::string IShipConfig::NameKey() const {
    return fmt::format("ship_{0}", id);
}

std::string IShipConfig::Name() const {
    return LocalInit::Get(NameKey());
}
