/*
 * Plain data whose defaults are also a new player's start: GameData assigns a default DataMap
 * before it reads a save over it, then clamps and repairs the loaded numbers. The nested structs
 * convert themselves to and from JSON, and DataMap calls them for its own conversion.
 */
#pragma once
// The per-area save record and its nested records. Field order is the save format.
#include <cstdint>
#include <string>
#include <vector>

#include "data/JsonFwd.h"

struct FishData {
    int id = 0;
    int value = 0;  // 0 for a caught fish; the scrape quality for meat
    int h = 0;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct SpecialFish {
    int shgs = 0;
    bool dragon = false;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct Buff {
    int roleBf = 0;  // whole per cent
    int shipBf = 0;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

// weekTime is the date of the week's Monday; CheckWeek zeroes both counters when it no longer
// matches.
struct WeekData {
    std::string weekTime;
    int weekMoney = 0;
    int weekScale = 0;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct ActivityDuanWu {
    int yz = 0, mi = 0, sz = 0;
    // GameData pads this to 12 entries on each load.
    std::vector<int> counts;
    std::vector<int> zika;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct ActivityLongMen {
    int cnob = 0;
    int used = 0;
    int cache = 0;
    int progress = 0;
    bool finished = false;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct DataMap {
    std::string gameId;
    std::string openId;
    int64_t timestamp = 0;
    // Local date of the last daily reset.
    std::string dayTime;
    // Non-empty text marks the doubled bag.
    std::string bagMaxTime;
    int bagCapacity = 10;
    // CheckBaitTime sets the unlimited flag when this equals today's date.
    std::string baitTime;
    int baitAds = 0;
    int money = 0;
    int bait = 0;
    int maxDepth = 0;
    int knifeLevel = 1;
    int hookLevel = 1;
    int rodLevel = 1;
    int matLevel = 1;
    int sinkerLevel = 1;
    int lightLevel = 1;
    int custId = 1;
    int custHunger = 0;
    int customerMaxIndex = 1;
    // -1 here or in roleId means the choice has moved to the shared record.
    int shipId = 0;
    int roleId = 0;
    std::vector<FishData> unscaledFishes;
    std::vector<FishData> scaledFishes;
    std::vector<int> prefect;
    std::vector<int> albums;
    std::vector<int> roles;
    std::vector<int> ships;
    std::vector<int> starBoxs;
    SpecialFish special;
    Buff buff;
    WeekData weekData;
    ActivityDuanWu duanWu;
    ActivityLongMen longMen;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
    std::string Dump() const;
};
