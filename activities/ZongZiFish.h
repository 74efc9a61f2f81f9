#pragma once
// On the stage model of a Dragon Boat activity fish: asks the scraping screen's hook for the word
// card the fish carries and shows that card's character on the fish.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class ZongZiFish : public eng::Component {
public:
    static constexpr const char* path = "Image/activity/duanwu/fishText_";

    // Scene content.
    eng::Ref<eng::SpriteRenderer> collectionItem;
    float width = 2.4f;  // world units across the character, whatever the picture's size

    void Start() override;
    void SetCollectionItem(int id);
};
