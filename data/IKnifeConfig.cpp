/*
 * Loads a knife level and supplies its shop texts, including an extra line for speed.
 */
#include "data/IKnifeConfig.h"

#include <fmt/format.h>

#include "base/LocalInit.h"

IKnifeConfig IKnifeConfig::FromRow(const ConfigRow& row) {
    IKnifeConfig r;
    // Price sits in cell 4 here, because speed and damage take cells 2 and 3.
    r.ReadCommon(row, 4);
    r.speed = row.Int(2);
    r.damage = row.Int(3);
    return r;
}

int IKnifeConfig::Progress() const {
    return ProgressMod5();
}
std::string IKnifeConfig::NameKey() const {
    return fmt::format("knife_{0}", id);
}
std::string IKnifeConfig::IconPath() const {
    return fmt::format("Image/knife/dao_{0}", id);
}
std::string IKnifeConfig::DescKey() const {
    return "knifeDesc";
}
std::string IKnifeConfig::DescValue() const {
    return fmt::format("{0}", damage);
}
// The literal is the label handed to GetOr as the alternative to the localised one.
std::string IKnifeConfig::ExtraDesc() const {
    return fmt::format("{0} {1}", LocalInit::GetOr("knifespeeddesc", "安全刮速"), speed);
}
