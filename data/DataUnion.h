#pragma once
// The shared save record: unlocked sea areas with their record depths, owned and equipped skins.
#include <string>
#include <vector>

#include "data/JsonFwd.h"

struct MapValue {
    int id = 0;
    int maxDepth = 0;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
};

struct DataUnion {
    std::string gameId;
    std::string openId;
    std::vector<MapValue> maps;
    int shipId = 0;
    int roleId = 0;
    std::vector<int> roles;
    std::vector<int> ships;

    JsonFields::Json ToJson() const;
    void FromJson(const JsonFields::Json& j);
    // Compact JSON, fields in record order.
    std::string Dump() const;
};
