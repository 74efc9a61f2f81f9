#pragma once
// Shows one of its pictures, picked at start with the game's seeded generator (a seed replays
// the same choice), on a world sprite or an interface picture, whichever is set.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace eng

class RandomSprite : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::Ref<eng::Image> image;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;

    void Start() override;
};
