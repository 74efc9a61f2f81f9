/*
 * Builds a rod level from a table row and derives its shop texts from id and length.
 */
#include "data/IRodConfig.h"

#include <fmt/format.h>

IRodConfig IRodConfig::FromRow(const ConfigRow& row) {
    IRodConfig r;
    // Cells 2 to 4 are the rod's own; 5 is the next index after them.
    r.ReadCommon(row, 5);
    r.time = row.Int(2);
    r.speed = row.Float(3);
    r.length = row.Int(4);
    return r;
}

int IRodConfig::Progress() const {
    return ProgressInModel();
}
std::string IRodConfig::NameKey() const {
    return fmt::format("rod_{0}", id);
}
std::string IRodConfig::IconPath() const {
    return fmt::format("Image/rod/yugan_{0}", id);
}
std::string IRodConfig::DescKey() const {
    return "rodDesc";
}
std::string IRodConfig::DescValue() const {
    return fmt::format("{0} m", length);
}
