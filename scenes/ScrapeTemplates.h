#pragma once
// The stage's models, built in code: "prefab/scrape/{area}/scrape_{id}" for every fish record,
// "prefab/barnacle/{area}/barnacle_{id}" for every customer record and "prefab/knife/knife_{id}"
// for every knife record. A fish's scale layer has a tile on every cell where its picture is
// opaque, so each fish keeps its own silhouette.
#include <string>

namespace ScrapeTemplates {
constexpr float kCell = 0.125f;  // world units per scale tile
std::string FishPath(int area, int id);
std::string BarnaclePath(int area, int id);
std::string KnifePath(int id);
void RegisterAll();
}  // namespace ScrapeTemplates
