#pragma once
// The seasonal activities' pictures under "Image/activity/": the Dragon Boat word cards and the
// characters on the activity fish, the Dragon Gate stage pictures, their title ribbons, the dragon
// scale, the two event buttons' icons; and the pointing hand "Image/ui/hand".
#include <string>
#include <vector>

#include "Catalog.h"

namespace cg {

// The characters of the word cards, card id = position ("欢度端午佳节").
const std::vector<std::string>& WordCards();
constexpr int kDragonGateStages = 4;

void AddActivityPictures(Catalog& catalog);

}  // namespace cg
