// The cross-promotion game list as the list server sends it: parsing never throws and keeps one
// game per object in the "games" array.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fishing/Games.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    auto games = Games::Parse(text);
    if (!games) return 0;
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    size_t objects = 0;
    if (j.contains("games") && j["games"].is_array())
        for (const auto& g : j["games"]) objects += g.is_object();
    FuzzSupport::Require(games->games.size() == objects, "one game per object of the list");
    return 0;
}
