#pragma once
// The sea area in play and the entry into its scene. Lives for the whole run.
#include <string>

class AreaManager {
public:
    static AreaManager& single();

    int CurrentArea = 0;

    void SetArea(int area) { CurrentArea = area; }
    // Loads the record of CurrentArea and enters it (the text is not used).
    void GetGameData(const std::string& text);
    // Stores the area under "AreaIndex", then after 0.3 s of real time loads "FishingBoats_{area}".
    void GoinGame();
    // Hooks after every local save; the local build sends nothing anywhere.
    void PostUnion(const std::string& json);
    void PostData(const std::string& json);

    static std::string SceneName(int area);
};
