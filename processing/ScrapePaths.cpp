/*
 * Builds template paths from record ids; area 1 and id 3 give "prefab/scrape/1/scrape_3" for a
 * fish.
 */
#include "processing/ScrapePaths.h"

#include <fmt/format.h>

std::string ScrapePaths::FishPath(int area, int id) {
    return fmt::format("prefab/scrape/{0}/scrape_{1}", area, id);
}

std::string ScrapePaths::BarnaclePath(int area, int id) {
    return fmt::format("prefab/barnacle/{0}/barnacle_{1}", area, id);
}

std::string ScrapePaths::KnifePath(int id) {
    return fmt::format("prefab/knife/knife_{0}", id);
}
