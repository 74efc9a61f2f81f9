#pragma once
// The sea area in play and the entry into its scene. Lives for the whole run.
#include <string>

#include "base/SeaArea.h"

class AreaManager {
public:
    static AreaManager& single();

    // The same value the player data reads (SeaArea).
    int& CurrentArea = SeaArea::current;

    void SetArea(int area) { CurrentArea = area; }
    // Loads the record of CurrentArea and enters it (the text is not used).
    void GetGameData(const std::string& text);
    // Stores the area under "AreaIndex", then after 0.3 s of real time loads "FishingBoats_{area}".
    void GoinGame();

    static std::string SceneName(int area);
};
