/*
 * Turns JSON text into the channel's records and writes two of them back. A Parse first gets an
 * object from ParseObject, then copies fields into a fresh local record through the Read helpers,
 * which throw on a wrong type. The Parse catches that and returns nullopt, so a partly filled
 * record is dropped. ToJson has to use the same keys and nesting that its Parse reads.
 */
#include "channel/TessarData.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// Reads `key` into `out` when present and not null; throws on a value of another type.
template <typename T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

// Stricter than Read, because the library's get would quietly convert numbers: 1.5 would become 1,
// and 4294967297 would narrow to 1. Both throw here, as standard exceptions outside
// Json::exception, so a caller must catch std::exception.
void ReadInt32(const Json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(key);
    int64_t v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(key);
    out = static_cast<int32_t>(v);
}

std::optional<Json> ParseObject(const std::string& text) {
    // The false argument makes bad text come back as a discarded value instead of an exception.
    // Valid JSON that is not an object, such as [] or 3, is refused too.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

namespace Tessar {

std::optional<JumpRoute> JumpRoute::Parse(const std::string& json) {
    auto j = ParseObject(json);
    if (!j) return std::nullopt;
    try {
        JumpRoute r;
        Read(*j, "appid", r.appid);
        Read(*j, "path", r.path);
        return r;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

Tessar::JumpRoute GameData::JumpRoute() const {
    // The Tessar:: prefix is needed because plain JumpRoute{} would find this method, not the
    // type.
    return JumpRoute::Parse(game_jump_route).value_or(Tessar::JumpRoute{});
}

}  // namespace Tessar

std::optional<TessarServerData> TessarServerData::Parse(const std::string& json) {
    auto j = ParseObject(json);
    if (!j) return std::nullopt;
    try {
        TessarServerData d;
        Read(*j, "unionData", d.unionData);
        if (auto it = j->find("areasData"); it != j->end()) {
            if (it->is_null()) {
                d.areasData = std::nullopt;
            } else {
                if (!it->is_array()) return std::nullopt;
                // The dereference relies on d being new, since its default areasData holds an
                // empty list.
                d.areasData->clear();
                // A null element becomes an empty string, so later entries keep their index: ["a",
                // null, "b"] gives three.
                for (const Json& e : *it)
                    d.areasData->push_back(e.is_null() ? std::string() : e.get<std::string>());
            }
        }
        return d;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string TessarServerData::ToJson() const {
    Json j = Json::object();
    j["unionData"] = unionData;
    j["areasData"] = areasData ? Json(*areasData) : Json(nullptr);
    return j.dump();
}

std::optional<GameList> GameList::Parse(const std::string& json) {
    auto j = ParseObject(json);
    if (!j) return std::nullopt;
    try {
        GameList list;
        auto it = j->find("game_list");
        if (it == j->end() || it->is_null()) return list;
        if (!it->is_array()) return std::nullopt;
        // Created even for an empty array, which keeps [] distinct from a missing or null list.
        list.game_list.emplace();
        for (const Json& e : *it) {
            if (!e.is_object()) return std::nullopt;
            Tessar::GameData g;
            ReadInt32(e, "game_id", g.game_id);
            Read(e, "game_name", g.game_name);
            Read(e, "game_icon", g.game_icon);
            Read(e, "game_banner", g.game_banner);
            Read(e, "game_jump_route", g.game_jump_route);
            list.game_list->push_back(std::move(g));
        }
        return list;
    } catch (const std::exception&) {
        // Catches std::exception to cover what ReadInt32 throws as well.
        return std::nullopt;
    }
}

std::optional<TessarLoginResult> TessarLoginResult::Parse(const std::string& json) {
    auto j = ParseObject(json);
    if (!j) return std::nullopt;
    try {
        TessarLoginResult r;
        // The account fields sit beside token at the top level, not under a userInfo key.
        Read(*j, "uid", r.userInfo.uid);
        Read(*j, "sessionKey", r.userInfo.sessionKey);
        Read(*j, "openid", r.userInfo.openid);
        Read(*j, "unionId", r.userInfo.unionId);
        Read(*j, "token", r.token);
        return r;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string TessarLoginResult::ToJson() const {
    return Json{{"uid", userInfo.uid},
                {"sessionKey", userInfo.sessionKey},
                {"openid", userInfo.openid},
                {"unionId", userInfo.unionId},
                {"token", token}}
        .dump();
}
