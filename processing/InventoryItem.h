#pragma once
// One entry of the inventory window: a picture and a count or quality label.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryItem : public eng::Component {
public:
    eng::Ref<eng::Text> countLabel;
    eng::Ref<eng::Image> icon;

    void RefreshUI(const std::string& str, std::shared_ptr<eng::Sprite> iconSprite);
};
