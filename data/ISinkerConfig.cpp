/*
 * Builds a sinker level from a table row; the levels share one name key and differ in picture and
 * depth.
 */
#include "data/ISinkerConfig.h"

#include <fmt/format.h>

ISinkerConfig ISinkerConfig::FromRow(const ConfigRow& row) {
    ISinkerConfig r;
    // Cell 2 is the sinker's own; 3 is the next index.
    r.ReadCommon(row, 3);
    r.depth = row.Int(2);
    return r;
}

int ISinkerConfig::Progress() const {
    return ProgressInModel();
}
std::string ISinkerConfig::NameKey() const {
    return "sinker";
}
std::string ISinkerConfig::IconPath() const {
    return fmt::format("Image/sinker/yuzhui_{0}", id);
}
std::string ISinkerConfig::DescKey() const {
    return "sinkerDesc";
}
std::string ISinkerConfig::DescValue() const {
    return fmt::format("{0} m", depth);
}
