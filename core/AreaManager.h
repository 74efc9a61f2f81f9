#pragma once
// The sea area in play and the entry into its scene. Lives for the whole run.
#include <functional>
#include <string>

#include "base/SeaArea.h"

class AreaManager {
public:
    static AreaManager& single();

    // The same value the player data reads (SeaArea).
    int& CurrentArea = SeaArea::current;

    void SetArea(int area) { CurrentArea = area; }
    // Loads the record of CurrentArea and enters it, under the open id "local". `text` is the
    // record as a remote store keeps it (it wins over the local file), or empty for the file alone.
    void GetGameData(const std::string& text);
    // Stores the area under "AreaIndex", then after 0.3 s of real time loads "FishingBoats_{area}".
    void GoinGame();
    // Hooks after every local save. The local build sends nothing anywhere; a start-up variant
    // whose saves live in a remote store sets `onPostUnion` / `onPostData` to send them there.
    void PostUnion(const std::string& json);
    void PostData(const std::string& json);
    // Hooks PostUnion/PostData to the player data's saves (events of the bus; again after the bus
    // was reset).
    void ListenForSaves();
    std::function<void(const std::string& json)> onPostUnion, onPostData;

    static std::string SceneName(int area);
};
