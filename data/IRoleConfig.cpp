#include "data/IRoleConfig.h"

#include <fmt/format.h>

#include "core/LocalInit.h"

IRoleConfig IRoleConfig::FromRow(const ConfigRow& row) {
    IRoleConfig s;
    s.id = row.Int(0);
    s.unlockType = row.Int(1);
    s.condition = row.Int(2);
    s.area = row.Int(3);
    s.buff = row.Float(4);
    s.conditionDesc = row.Text(5);
    return s;
}

std::string IRoleConfig::NameKey() const {
    return fmt::format("role_{0}", id);
}
std::string IRoleConfig::HeadPath() const {
    return fmt::format("Image/head/head_{0}", id);
}

std::string IRoleConfig::Name() const {
    return LocalInit::Get(NameKey());
}
