#pragma once
// The stage's models, built in code: "prefab/scrape/{area}/scrape_{id}" for every fish record,
// "prefab/barnacle/{area}/barnacle_{id}" for every customer record and "prefab/knife/knife_{id}"
// for every knife record. A fish's scale layer has a tile on every cell where its picture is
// opaque, so each fish keeps its own silhouette.
#include <string>

namespace ScrapeTemplates {
std::string BarnaclePath(int area, int id);
std::string KnifePath(int id);
constexpr int kCellsAcross = 40;  // scale tiles across a fish
std::string FishPath(int area, int id);
// One fish's model from `picture`, with `cellsAcross` tiles across it.
void RegisterFish(int area, int id, const std::string& picture, int cellsAcross);
// A Dragon Boat activity fish's model: a fish model that shows the character of its word card.
void RegisterActivityFish(int area, int id, const std::string& picture);
void RegisterAll();
}  // namespace ScrapeTemplates
