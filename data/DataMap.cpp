/*
 * Turns the area save record and its nested records into JSON and back. Each ToJson builds a fresh
 * object, and the matching FromJson hands the same keys to the Read helpers, which fill the fields
 * in place. DataMap combines the nested records' own conversions with its plain fields, and Dump
 * turns the result into the text that GameData stores and compares with the last saved text. A key
 * must therefore be spelled the same in both directions, or its value is lost on the next load.
 */
#include "data/DataMap.h"

#include "data/JsonFields.h"

using JsonFields::Json;
using JsonFields::Read;

// A braced list made up only of pairs that start with a string becomes a JSON object; any other
// element would turn the whole list into an array.
Json FishData::ToJson() const { return Json{{"id", id}, {"value", value}, {"h", h}}; }
void FishData::FromJson(const Json& j) {
    Read(j, "id", id);
    Read(j, "value", value);
    Read(j, "h", h);
}

Json SpecialFish::ToJson() const { return Json{{"shgs", shgs}, {"dragon", dragon}}; }
void SpecialFish::FromJson(const Json& j) {
    Read(j, "shgs", shgs);
    Read(j, "dragon", dragon);
}

Json Buff::ToJson() const { return Json{{"roleBf", roleBf}, {"shipBf", shipBf}}; }
void Buff::FromJson(const Json& j) {
    Read(j, "roleBf", roleBf);
    Read(j, "shipBf", shipBf);
}

Json WeekData::ToJson() const {
    return Json{{"weekTime", weekTime}, {"weekMoney", weekMoney}, {"weekScale", weekScale}};
}
void WeekData::FromJson(const Json& j) {
    Read(j, "weekTime", weekTime);
    Read(j, "weekMoney", weekMoney);
    Read(j, "weekScale", weekScale);
}

Json ActivityDuanWu::ToJson() const {
    return Json{{"yz", yz}, {"mi", mi}, {"sz", sz}, {"counts", counts}, {"zika", zika}};
}
void ActivityDuanWu::FromJson(const Json& j) {
    Read(j, "yz", yz);
    Read(j, "mi", mi);
    Read(j, "sz", sz);
    Read(j, "counts", counts);
    Read(j, "zika", zika);
}

Json ActivityLongMen::ToJson() const {
    return Json{{"cnob", cnob}, {"used", used}, {"cache", cache}, {"progress", progress}, {"finished", finished}};
}
void ActivityLongMen::FromJson(const Json& j) {
    Read(j, "cnob", cnob);
    Read(j, "used", used);
    Read(j, "cache", cache);
    Read(j, "progress", progress);
    Read(j, "finished", finished);
}

// A default Json is null, and the first assignment by key turns it into an object.
Json DataMap::ToJson() const {
    Json j;
    j["gameId"] = gameId;
    j["openId"] = openId;
    j["timestamp"] = timestamp;
    j["dayTime"] = dayTime;
    j["bagMaxTime"] = bagMaxTime;
    j["bagCapacity"] = bagCapacity;
    j["baitTime"] = baitTime;
    j["baitAds"] = baitAds;
    j["money"] = money;
    j["bait"] = bait;
    j["maxDepth"] = maxDepth;
    j["knifeLevel"] = knifeLevel;
    j["hookLevel"] = hookLevel;
    j["rodLevel"] = rodLevel;
    j["matLevel"] = matLevel;
    j["sinkerLevel"] = sinkerLevel;
    j["lightLevel"] = lightLevel;
    j["custId"] = custId;
    j["custHunger"] = custHunger;
    j["customerMaxIndex"] = customerMaxIndex;
    j["shipId"] = shipId;
    j["roleId"] = roleId;
    // Vectors of FishData go through a helper, while the int vectors below are assigned directly
    // because the JSON library converts them itself.
    j["unscaledFishes"] = JsonFields::WriteRecords(unscaledFishes);
    j["scaledFishes"] = JsonFields::WriteRecords(scaledFishes);
    j["prefect"] = prefect;
    j["albums"] = albums;
    j["roles"] = roles;
    j["ships"] = ships;
    j["starBoxs"] = starBoxs;
    j["special"] = special.ToJson();
    j["buff"] = buff.ToJson();
    j["weekData"] = weekData.ToJson();
    j["duanWu"] = duanWu.ToJson();
    j["longMen"] = longMen.ToJson();
    return j;
}

// Fills the record in place. LoadDataMap assigns a default DataMap first, so no field of the area
// loaded before can carry over into this one.
void DataMap::FromJson(const Json& j) {
    Read(j, "gameId", gameId);
    Read(j, "openId", openId);
    Read(j, "timestamp", timestamp);
    Read(j, "dayTime", dayTime);
    Read(j, "bagMaxTime", bagMaxTime);
    Read(j, "bagCapacity", bagCapacity);
    Read(j, "baitTime", baitTime);
    Read(j, "baitAds", baitAds);
    Read(j, "money", money);
    Read(j, "bait", bait);
    Read(j, "maxDepth", maxDepth);
    Read(j, "knifeLevel", knifeLevel);
    Read(j, "hookLevel", hookLevel);
    Read(j, "rodLevel", rodLevel);
    Read(j, "matLevel", matLevel);
    Read(j, "sinkerLevel", sinkerLevel);
    Read(j, "lightLevel", lightLevel);
    Read(j, "custId", custId);
    Read(j, "custHunger", custHunger);
    Read(j, "customerMaxIndex", customerMaxIndex);
    Read(j, "shipId", shipId);
    Read(j, "roleId", roleId);
    JsonFields::ReadRecords(j, "unscaledFishes", unscaledFishes);
    JsonFields::ReadRecords(j, "scaledFishes", scaledFishes);
    Read(j, "prefect", prefect);
    Read(j, "albums", albums);
    Read(j, "roles", roles);
    Read(j, "ships", ships);
    Read(j, "starBoxs", starBoxs);
    JsonFields::ReadRecord(j, "special", special);
    JsonFields::ReadRecord(j, "buff", buff);
    JsonFields::ReadRecord(j, "weekData", weekData);
    JsonFields::ReadRecord(j, "duanWu", duanWu);
    JsonFields::ReadRecord(j, "longMen", longMen);
}

// Without an indent argument dump gives compact text on one line. SaveDirty treats a difference in
// this text as an unsaved change.
std::string DataMap::Dump() const {
    return ToJson().dump();
}
