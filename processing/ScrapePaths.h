#pragma once
// Where the stage's models are registered: the scraping code finds them here and the scene layer
// builds them under the same names.
#include <string>

namespace ScrapePaths {
// "prefab/scrape/{area}/scrape_{id}": a fish record's model.
std::string FishPath(int area, int id);
// "prefab/barnacle/{area}/barnacle_{id}": a customer record's model.
std::string BarnaclePath(int area, int id);
// "prefab/knife/knife_{id}": a knife record's model.
std::string KnifePath(int id);
}  // namespace ScrapePaths
