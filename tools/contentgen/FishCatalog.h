#pragma once
// The catch pictures "Image/fish/{area}/{type}/{icon}" for every row of each area's fish table
// (or the built-in list while an area has no table), plus each area's dragon chest.
#include <filesystem>
#include <string>
#include <vector>

#include "Catalog.h"
#include "FishTable.h"

namespace cg {

// Reads "{tables}/{area}/FishConfig.csv" (or .txt); `notes` collects warnings for the build log.
std::vector<FishRow> LoadAreaFish(const std::filesystem::path& tables, int area,
                                  std::vector<std::string>& notes);

void AddFishPictures(Catalog& catalog, const std::filesystem::path& tables, std::vector<std::string>& notes);

}  // namespace cg
