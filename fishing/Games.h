#pragma once
// The cross-promotion game list as the list server sends it: {"games": [{name, sprite, gameId, show,
// useAd, unlocked}, ...]}.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Sprite;
}

struct GameItem {
    std::string name;
    std::string sprite;  // icon address
    std::string gameId;
    bool show = true;
    bool useAd = false;
    bool unlocked = false;
    std::shared_ptr<eng::Sprite> texture;  // the downloaded icon, kept for reuse
};

struct Games {
    std::vector<GameItem> games;
    // nullopt when the text is not a JSON object; entries that are not objects are skipped and
    // fields of the wrong type keep their defaults.
    static std::optional<Games> Parse(const std::string& text);
};
