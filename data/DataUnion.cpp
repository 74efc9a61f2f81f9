/*
 * Converts the shared record and its per-area depth entries to JSON and back with matching keys,
 * nesting the entries as a list under maps. Dump gives the compact text that GameData writes to
 * disk and compares to find unsaved changes.
 */
#include "data/DataUnion.h"

#include "data/JsonFields.h"

using JsonFields::Json;
using JsonFields::Read;

Json MapValue::ToJson() const {
    Json j;
    j["id"] = id;
    j["maxDepth"] = maxDepth;
    return j;
}

void MapValue::FromJson(const Json& j) {
    Read(j, "id", id);
    Read(j, "maxDepth", maxDepth);
}

Json DataUnion::ToJson() const {
    Json j;
    j["gameId"] = gameId;
    j["openId"] = openId;
    j["maps"] = JsonFields::WriteRecords(maps);
    j["shipId"] = shipId;
    j["roleId"] = roleId;
    j["roles"] = roles;
    j["ships"] = ships;
    return j;
}

void DataUnion::FromJson(const Json& j) {
    Read(j, "gameId", gameId);
    Read(j, "openId", openId);
    JsonFields::ReadRecords(j, "maps", maps);
    Read(j, "shipId", shipId);
    Read(j, "roleId", roleId);
    Read(j, "roles", roles);
    Read(j, "ships", ships);
}

std::string DataUnion::Dump() const {
    return ToJson().dump();
}
