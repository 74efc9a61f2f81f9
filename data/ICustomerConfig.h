#pragma once
// One customer of a sea area (table "CustomerConfig"), keyed by its order of appearance.
#include <string>

#include "data/ConfigRow.h"

class ICustomerConfig {
public:
    static constexpr int MinCells = 11;
    static ICustomerConfig FromRow(const ConfigRow& row);
    int Key() const { return sortId; }

    int id = 0;        // model id
    int sortId = 0;    // 1 is the first customer
    int type = 0;      // 2: needs help (barnacles) instead of food
    std::string name;  // localisation key
    int degree = 0;    // hunger on arrival; for a help customer the barnacle total
    int cash = 0;      // coins paid
    int like = 0;
    float likeRatio = 0;
    int weight = 0;     // weight in the choice of the next customer
    int endurance = 0;  // hit points of each barnacle tile
    int lin = 0;        // dragon scales paid with the coins
};
