/*
 * Turns the list server's JSON text into GameItem records, one per object in the "games" array and
 * in the same order.
 */
#include "fishing/Games.h"

#include <nlohmann/json.hpp>

#include "data/JsonFields.h"

std::optional<Games> Games::Parse(const std::string& text) {
    // With exceptions switched off, bad text comes back as a discarded value, which the next line
    // tests.
    auto j = JsonFields::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Games out;
    auto list = j.find("games");
    // An object without a usable list gives an empty Games, not nullopt, so callers can tell it
    // from unreadable text.
    if (list == j.end() || !list->is_array()) return out;
    for (const auto& g : *list) {
        if (!g.is_object()) continue;
        GameItem item;
        JsonFields::Read(g, "name", item.name);
        JsonFields::Read(g, "sprite", item.sprite);
        JsonFields::Read(g, "gameId", item.gameId);
        JsonFields::Read(g, "show", item.show);
        JsonFields::Read(g, "useAd", item.useAd);
        JsonFields::Read(g, "unlocked", item.unlocked);
        out.games.push_back(std::move(item));
    }
    return out;
}
