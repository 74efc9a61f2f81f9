/*
 * Builds a role skin through the shared ReadCells and derives its name key and head picture from
 * the id: 3 gives "role_3".
 */
#include "data/IRoleConfig.h"

#include <fmt/format.h>

#include "base/LocalInit.h"

IRoleConfig IRoleConfig::FromRow(const ConfigRow& row) {
    IRoleConfig s;
    s.ReadCells(row);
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
