#pragma once
// A named list of clips; a sound manager searches its groups in order.
#include <string>
#include <vector>

#include "core/AudioItem.h"

struct AudioGroup {
    std::string name;
    std::vector<AudioItem> clips;
};
