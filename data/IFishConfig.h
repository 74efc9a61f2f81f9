#pragma once
// One catchable kind of a sea area (table "FishConfig"): fish, event fish, debris, ingredients, chests.
#include <string>

#include "data/ConfigRow.h"

class IFishConfig {
public:
    static constexpr int MinCells = 21;
    static IFishConfig FromRow(const ConfigRow& row);
    int Key() const { return id; }

    int id = 0;
    int type = 0;      // a GameConfig::FishType value
    std::string name;  // localisation key
    int rarity = 0;
    int star = 0;             // album stars
    int hp = 0;               // hook damage is taken from it
    int scaleCount = 0;       // scales to scrape; the meat quality of a perfect scrape
    int scaleDurability = 0;  // hit points of each scale tile
    float size = 0;           // body scale factor
    std::string icon;
    int minDepth = 0;  // swimming band, metres
    int maxDepth = 0;
    int maxCount = 0;  // objects made when the area is entered
    int season = 0;
    int cash = 0;      // coins (debris), or the ingredient counter (1 rice, 2 leaves, 3 rope)
    float appear = 0;  // chance 0..1 that the kind is present at all
    int linMin = 0;    // dragon scales carried, from linMin up to but excluding linMax
    int linMax = 0;
    int linWorth = 0;  // worth of each scale

    // The localised name.
    std::string FishName() const;
    // Resource path of the icon in sea area `area`: "Image/fish/{area}/{type}/{icon}".
    std::string IconPath(int area) const;
};
