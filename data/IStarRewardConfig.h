#pragma once
// One album star reward box (table "StarRewardConfig").
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigRow.h"

class IStarRewardConfig {
public:
    static constexpr int MinCells = 2;
    // `problems` receives a note for each reward pair that was left out.
    static IStarRewardConfig FromRow(const ConfigRow& row, std::vector<std::string>& problems);
    int Key() const { return id; }

    int id = 0;
    int condition = 0;  // album stars needed
    // (prop id, amount) in table order; a prop appears at most once.
    std::vector<std::pair<int, int>> rewards;
};
