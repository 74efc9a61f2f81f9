#pragma once
// The stage's models, built in code under the names of ScrapePaths: one for every fish record,
// every customer record and every knife record. A fish's scale layer has a tile on every cell where its picture is
// opaque, so each fish keeps its own silhouette.
#include <string>

namespace ScrapeTemplates {
constexpr int kCellsAcross = 40;  // scale tiles across a fish
// One fish's model from `picture`, with `cellsAcross` tiles across it.
void RegisterFish(int area, int id, const std::string& picture, int cellsAcross);
// A Dragon Boat activity fish's model: a fish model that shows the character of its word card.
void RegisterActivityFish(int area, int id, const std::string& picture);
void RegisterAll();
}  // namespace ScrapeTemplates
