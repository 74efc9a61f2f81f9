/*
 * Registers the catch pictures with the catalog, area by area. An area's rows come from its table
 * or, if none opens, from the built-in list. Rows that swim are sorted by id, and the position in
 * that order is the rank that picks the silhouette. Those rows are drawn by DrawFish, with a
 * larger stage copy for two of the types, and other rows go to AddItemPicture.
 */
#include "FishCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "FishArt.h"
#include "ItemArt.h"
#include "Palette.h"

namespace cg {

std::vector<FishRow> LoadAreaFish(const std::filesystem::path& tables, int area,
                                  std::vector<std::string>& notes) {
    // The first file that opens wins, so a .csv hides a .txt beside it. A table that opens but
    // yields no rows is still returned as it is.
    for (const char* ext : {".csv", ".txt"}) {
        std::filesystem::path file = tables / std::to_string(area) / (std::string("FishConfig") + ext);
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        FishTable table = ParseFishTable(text.str(), file.string());
        notes.insert(notes.end(), table.warnings.begin(), table.warnings.end());
        return table.rows;
    }
    notes.push_back("area " + std::to_string(area) +
                    ": no FishConfig table yet, using the built-in fish list");
    return FallbackFish(area);
}

void AddFishPictures(Catalog& catalog, const std::filesystem::path& tables, std::vector<std::string>& notes) {
    for (int area = 0; area < kAreaCount; ++area) {
        std::vector<FishRow> rows = LoadAreaFish(tables, area, notes);
        std::vector<FishRow> swimmers;
        for (const FishRow& r : rows) {
            // A type outside kFish to kDragonScaleChest counts as a fish too, so it gets a picture
            // and takes up a rank, but no stage picture.
            if (r.type == kFish || r.type == kActivityFish || r.type < kFish || r.type > kDragonScaleChest) {
                swimmers.push_back(r);
            }
        }
        // Rank follows id, not table order, so moving rows about keeps their shapes, while a new
        // low id shifts the rank of those after it.
        std::stable_sort(swimmers.begin(), swimmers.end(),
                         [](const FishRow& a, const FishRow& b) { return a.id < b.id; });
        std::map<int, int> itemIndex;  // per type: picks the kind of rubbish or ingredient
        for (const FishRow& row : rows) {
            std::string path =
                "Image/fish/" + std::to_string(area) + "/" + std::to_string(row.type) + "/" + row.icon;
            auto it = std::find_if(swimmers.begin(), swimmers.end(),
                                   [&](const FishRow& s) { return s.id == row.id; });
            if (it != swimmers.end()) {
                int rank = static_cast<int>(it - swimmers.begin());
                const PictureSize icon = FishPictureSize(row, rank, area);
                // Row and rank are captured by copy, since the row lists are rebuilt for each
                // area.
                catalog.Picture(path, icon, [row, rank, area](cairo_t* cr, PictureSize size, Rng& rng) {
                    DrawFish(cr, size, row, rank, area, rng);
                });
                if (row.type == kFish || row.type == kActivityFish) {
                    // The icon's drawing scaled up, so its outline and the scale grid on it match.
                    const double k = static_cast<double>(kStagePictureWidth) / icon.width;
                    const PictureSize stage{kStagePictureWidth,
                                            std::max(2, static_cast<int>(std::lround(icon.height * k)))};
                    catalog.PictureLike(path + "_stage", path, stage,
                                        [row, rank, area, icon, k](cairo_t* cr, PictureSize, Rng& rng) {
                                            // DrawFish keeps working in icon units, so it gets the
                                            // icon size and not the stage size. An icon 448 wide
                                            // gives k = 2.
                                            cairo_scale(cr, k, k);
                                            DrawFish(cr, icon, row, rank, area, rng);
                                        });
                }
            } else {
                AddItemPicture(catalog, path, row, area, itemIndex[row.type]++);
            }
        }
        FishRow chest;
        chest.type = kDragonScaleChest;
        chest.star = 4;
        chest.icon = "DragonScaleChest";
        AddItemPicture(catalog, "Image/fish/" + std::to_string(area) + "/5/DragonScaleChest", chest, area, 0);
    }
    catalog.Picture("Image/fish/unknown", kUnknownFishSize,
                    [](cairo_t* cr, PictureSize size, Rng&) { DrawUnknownFish(cr, size); });
}

}  // namespace cg
