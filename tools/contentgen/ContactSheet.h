#pragma once
// A grid of generated pictures on one page, for looking over the art at a glance.
#include <filesystem>
#include <string>

#include "Catalog.h"

namespace cg {

// Every catalog picture whose path starts with `prefix`, read back from `out`, onto `sheet`.
bool WriteContactSheet(const Catalog& catalog, const std::filesystem::path& out, const std::string& prefix,
                       const std::filesystem::path& sheet, std::string& error);

}  // namespace cg
