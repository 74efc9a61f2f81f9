/*
 * Loads a hook level and supplies its shop texts; the model id picks name and icon, damage the
 * description value.
 */
#include "data/IHookConfig.h"

#include <fmt/format.h>

IHookConfig IHookConfig::FromRow(const ConfigRow& row) {
    IHookConfig r;
    r.ReadCommon(row, 3);
    r.damage = row.Int(2);
    return r;
}

// Level 7 gives 2 and level 10 gives 5, not 0.
int IHookConfig::Progress() const {
    return ProgressMod5();
}
std::string IHookConfig::NameKey() const {
    return fmt::format("hook_{0}", id);
}
std::string IHookConfig::IconPath() const {
    return fmt::format("Image/hook/yugou_{0}", id);
}
std::string IHookConfig::DescKey() const {
    return "hookDesc";
}
std::string IHookConfig::DescValue() const {
    return fmt::format("{0}", damage);
}
