#pragma once
// The catch pictures "Image/fish/{area}/{type}/{icon}" for every row of each area's fish table
// (or the built-in list while an area has no table), plus each area's dragon chest, and for every
// fish that goes on the scraping stage its stage picture "{icon}_stage": the same drawing at twice
// the width the stage shows it in the default window (about 440 pixels), so at that window's
// picture scale of one half it is still drawn a pixel for every pixel shown.
#include <filesystem>
#include <string>
#include <vector>

#include "Catalog.h"
#include "FishTable.h"

namespace cg {

constexpr int kStagePictureWidth = 896;

// Reads "{tables}/{area}/FishConfig.csv" (or .txt); `notes` collects warnings for the build log.
std::vector<FishRow> LoadAreaFish(const std::filesystem::path& tables, int area,
                                  std::vector<std::string>& notes);

void AddFishPictures(Catalog& catalog, const std::filesystem::path& tables, std::vector<std::string>& notes);

}  // namespace cg
