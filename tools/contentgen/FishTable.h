#pragma once
// The few columns of the fish table that decide a catch's picture, read the way the game reads
// its tables (CRLF rows, one header line, plain commas, "3_label" cells cut at the underscore).
#include <string>
#include <string_view>
#include <vector>

namespace cg {

// Catch kinds, the `type` column.
enum FishKind { kFish = 1, kActivityFish = 2, kSeaFood = 3, kActivityItem = 4, kDragonScaleChest = 5 };

struct FishRow {
    int id = 0;
    int type = kFish;
    int rarity = 0;
    int star = 1;
    double size = 1;
    std::string icon;
};

struct FishTable {
    std::vector<FishRow> rows;
    std::vector<std::string> warnings;  // one line per skipped row or odd file, for the build log
};

// `source` names the table in warnings. Columns are found by header name (id, type, rarity, star,
// size, icon), else at their usual cells 0, 1, 3, 4, 8, 9.
FishTable ParseFishTable(std::string_view text, const std::string& source);

// Used for an area whose table is not there yet, so a fresh checkout still has art to show.
std::vector<FishRow> FallbackFish(int area);

// An icon name becomes a file name: no folders, no "..", no control characters.
bool IsSafeFileName(std::string_view name);

// The number rules of the tables: surrounding spaces allowed, anything unreadable is 0.
int TableInt(std::string_view cell);
double TableFloat(std::string_view cell);

}  // namespace cg
