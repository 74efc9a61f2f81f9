#pragma once
// The objects made for one fish record that passed its appearance roll. An entry is empty where no
// object could be made or where the object was caught; the refill before each cast fills it.
#include <string>
#include <vector>

#include "data/ConfigTables.h"
#include "engine/core/Object.h"

class FishBase;

class FishList {
public:
    std::string fishName;  // "{0} ({1})": the record's name and the number of objects made
    int fishId = 0;
    ConfigPtr<IFishConfig> fishConfig;
    int fishCount = 0;
    std::vector<eng::Ref<FishBase>> fishs;

    // Objects alive now.
    int AliveCount() const;
};
