#pragma once
// One album entry: the icon (or the "not caught yet" picture) over a row of stars, greyed until
// the entry is earned. A tap opens the entry's detail.
#include <memory>

#include "data/ConfigTables.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class IFishConfig;
class Stars;

class AlbumItem : public eng::Component {
public:
    // Scene content.
    ConfigPtr<IFishConfig> fishConfig;
    eng::Ref<Stars> star;
    eng::Ref<eng::Image> icon;
    std::shared_ptr<eng::Sprite> unkonwn;  // shown while the entry is not earned

    void RefreshUI(ConfigPtr<IFishConfig> config, bool unlocked);
    void ClickShow();
};
