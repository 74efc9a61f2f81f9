/*
 * Loads a light level and supplies its shop texts; one name key serves all levels.
 */
#include "data/ILightConfig.h"

#include <fmt/format.h>

ILightConfig ILightConfig::FromRow(const ConfigRow& row) {
    ILightConfig r;
    r.ReadCommon(row, 3);
    r.range = row.Float(2);
    return r;
}

// Uses level and id together: level 7 with id 2 gives 7 - 10 + 5 = 2.
int ILightConfig::Progress() const {
    return ProgressInModel();
}
std::string ILightConfig::NameKey() const {
    return "lights";
}
std::string ILightConfig::IconPath() const {
    return fmt::format("Image/light/zhaomin_{0}", id);
}
std::string ILightConfig::DescKey() const {
    return "lightDesc";
}
std::string ILightConfig::DescValue() const {
    return fmt::format("{0} m", range);
}
