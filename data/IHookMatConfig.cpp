/*
 * Loads a hook material level and supplies its shop texts, with the catch limit as the description
 * value.
 */
#include "data/IHookMatConfig.h"

#include <fmt/format.h>

IHookMatConfig IHookMatConfig::FromRow(const ConfigRow& row) {
    IHookMatConfig r;
    r.ReadCommon(row, 3);
    r.maxFishCount = row.Int(2);
    return r;
}

// The same -1 at each level, outside the 1 to 5 that GearConfig's helpers give for positive
// levels.
int IHookMatConfig::Progress() const {
    return -1;
}
std::string IHookMatConfig::NameKey() const {
    return fmt::format("hookMat_{0}", id);
}
std::string IHookMatConfig::IconPath() const {
    return fmt::format("Image/hookMat/cailiao_{0}", id);
}
std::string IHookMatConfig::DescKey() const {
    return "hookMatDesc";
}
std::string IHookMatConfig::DescValue() const {
    return fmt::format("{0}", maxFishCount);
}
