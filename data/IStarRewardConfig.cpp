#include "data/IStarRewardConfig.h"

#include <fmt/format.h>

#include <algorithm>

IStarRewardConfig IStarRewardConfig::FromRow(const ConfigRow& row, std::vector<std::string>& problems) {
    IStarRewardConfig r;
    r.id = row.Int(0);
    r.condition = row.Int(1);
    // Pairs from cell 2; a pair with an empty cell, or a last unpaired cell, is not a reward.
    for (int i = 2; i + 1 < row.Size(); i += 2) {
        if (row.Text(i).empty() || row.Text(i + 1).empty()) continue;
        int prop = row.Head(i);
        bool seen = std::any_of(r.rewards.begin(), r.rewards.end(), [&](auto& p) { return p.first == prop; });
        if (seen) {
            problems.push_back(fmt::format("奖励道具{0}重复", prop));
            continue;
        }
        r.rewards.emplace_back(prop, row.Int(i + 1));
    }
    return r;
}
