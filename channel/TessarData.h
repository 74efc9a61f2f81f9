#pragma once
// The Android channel's records, read from and written to JSON with their field names as keys.
// Parsing is outside input: missing keys keep the defaults, a value of the wrong type makes the
// whole text refused (nullopt), so a half-read record never replaces a good one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessar {

struct UserInfo {
    std::string uid;
    std::string sessionKey;
    std::string openid;
    std::string unionId;
};

// Where another game of the channel opens: the JSON object in GameData::game_jump_route.
struct JumpRoute {
    std::string appid;
    std::string path;
    static std::optional<JumpRoute> Parse(const std::string& json);
};

struct GameData {
    int32_t game_id = 0;
    std::string game_name;
    std::string game_icon;    // icon address
    std::string game_banner;  // banner address
    std::string game_jump_route;
    // Parsed on each read; an empty route when the text is not a route.
    Tessar::JumpRoute JumpRoute() const;
};

}  // namespace Tessar

// The cloud archive the channel keeps: the union save and one save per sea area.
struct TessarServerData {
    std::string unionData;
    // nullopt is a record whose list is missing (JSON null); a new record has an empty list.
    std::optional<std::vector<std::string>> areasData = std::vector<std::string>{};

    static std::optional<TessarServerData> Parse(const std::string& json);
    std::string ToJson() const;
};

struct GameList {
    std::optional<std::vector<Tessar::GameData>> game_list;  // created without an array

    static std::optional<GameList> Parse(const std::string& json);
};

// Login answer of the channel: the account and its session token.
struct TessarLoginResult {
    Tessar::UserInfo userInfo;
    std::string token;
    static std::optional<TessarLoginResult> Parse(const std::string& json);
    std::string ToJson() const;
};
